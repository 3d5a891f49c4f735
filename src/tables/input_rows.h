// An import file as its reader leaves it, whether CSV or JSON: rows of named values, each
// with its position, before any value is checked against the tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tables/problem.h"

namespace tables {

struct InputValue {
    std::string text;
    // A CSV field may be read either way; a JSON value is a string or a number, or neither.
    bool isText = true;
    bool isNumber = true;
    TextPosition position;
};

struct InputRow {
    TextPosition position;
    // By column name, in lower case.
    std::map<std::string, InputValue> values;
};

struct InputDocument {
    std::vector<InputRow> rows;
    std::vector<Problem> problems;
};

}  // namespace tables
