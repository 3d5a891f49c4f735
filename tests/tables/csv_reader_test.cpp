// The CSV reading rules: quoting, line ends and blank lines, and where each field starts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness/case_name.h"
#include "tables/csv_reader.h"

namespace {

using tables::TextPosition;

// What the reader handed on, each field as "text@line:column", and the problem it stopped at.
struct Read {
    // One inner vector for each record, in the order handed on. Records read before a problem stay
    // here, so a malformed text still shows how far the reader got.
    std::vector<std::vector<std::string>> fields;
    std::optional<tables::Problem> problem;
};

Read ReadAll(const std::string& text)
{
    // The reader and the callback share this index, so a field's place and a problem's place are
    // counted alike, both from 1.
    const tables::LineIndex lines(text);
    Read read;
    read.problem = tables::ReadCsv(text, lines, ',', 0, [&](const tables::CsvRecord& record) {
        // The text is copied into strings made here, since the reader fills the same record again
        // for the next line.
        std::vector<std::string> fields;
        for (const auto& field : record.fields) {
            const TextPosition position = lines.PositionOf(field.at);
            fields.push_back(field.text + "@" + std::to_string(position.line) + ":" + std::to_string(position.column));
        }
        // A record stands where its first field does.
        EXPECT_EQ(record.at, record.fields.front().at);
        read.fields.push_back(fields);
    });
    return read;
}

struct QuotingCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> fields;
};

// gtest finds this by the argument's type and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const QuotingCase& c, std::ostream* out) { *out << c.name; }

class CsvQuoting : public testing::TestWithParam<QuotingCase> {};

TEST_P(CsvQuoting, SplitsFieldsAndPlacesEachAtItsFirstCharacter)
{
    const Read read = ReadAll(GetParam().text);
    // The streamed part is evaluated only when the expectation fails, so `problem` is dereferenced
    // only when it holds a value.
    EXPECT_FALSE(read.problem) << read.problem->message;
    EXPECT_EQ(read.fields, GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CsvQuoting,
    testing::Values(
        QuotingCase{"PlainFields", "a,bc,d\r\n", {{"a@1:1", "bc@1:3", "d@1:6"}}},
        QuotingCase{"EmptyFieldsAnywhere", ",x,,\r\n", {{"@1:1", "x@1:2", "@1:4", "@1:5"}}},
        QuotingCase{"LastRecordWithoutLineEnd", "a,b\r\nc,", {{"a@1:1", "b@1:3"}, {"c@2:1", "@2:3"}}},
        QuotingCase{"CommaInsideQuotes", "\"a,b\",c\r\n", {{"a,b@1:1", "c@1:7"}}},
        QuotingCase{"DoubledQuoteIsOneQuote", "\"say \"\"hi\"\"\",x\n", {{"say \"hi\"@1:1", "x@1:14"}}},
        QuotingCase{"QuotedEmptyField", "\"\",\"\"\n", {{"@1:1", "@1:4"}}},
        QuotingCase{"LineEndsInsideQuotesAreData", "\"a\r\nb\",c\nd\n", {{"a\r\nb@1:1", "c@2:4"}, {"d@3:1"}}},
        // Each record is read into the buffers of the one before: nothing of it may stay.
        QuotingCase{"ARecordOverALongerOne",
                    "abc,de,f\n\"x\",\"\"\ng\n",
                    {{"abc@1:1", "de@1:5", "f@1:8"}, {"x@2:1", "@2:5"}, {"g@3:1"}}},
        QuotingCase{"LfAndLoneCrEndRecordsToo", "a\nb\rc\r\nd", {{"a@1:1"}, {"b@2:1"}, {"c@3:1"}, {"d@4:1"}}},
        QuotingCase{"BlankLinesAreSkipped", "\r\n\na\r\n\r\n\nb\n", {{"a@3:1"}, {"b@6:1"}}},
        QuotingCase{"SpacesBelongToTheField", " a , b\n", {{" a @1:1", " b@1:5"}}}, QuotingCase{"EmptyText", "", {}}),
    harness::CaseName());

struct MalformedCase {
    const char* name;
    std::string text;
    TextPosition position;
    // Good records before the bad one are still handed on; the bad one itself is not.
    std::size_t recordsBefore;
};

void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.name; }

class CsvMalformedQuote : public testing::TestWithParam<MalformedCase> {};

TEST_P(CsvMalformedQuote, StopsAtTheCharacterThatBreaksTheRule)
{
    const Read read = ReadAll(GetParam().text);
    // ASSERT, not EXPECT: the next line dereferences `problem`, so the test must end here without
    // one.
    ASSERT_TRUE(read.problem);
    EXPECT_EQ(read.problem->position, GetParam().position);
    EXPECT_EQ(read.fields.size(), GetParam().recordsBefore);
}

// The place is the character that cannot stand there: in x,ab"c the quote is the fifth, hence 2:5.
// An unclosed quote is placed where it opens, 2:4, and not at the end of the text where it is
// noticed.
INSTANTIATE_TEST_SUITE_P(Rules, CsvMalformedQuote,
                         testing::Values(MalformedCase{"QuoteInsideUnquotedField", "a,b\r\nx,ab\"c\r\n", {2, 5}, 1},
                                         MalformedCase{"TextAfterClosingQuote", "\"ab\"c,d\n", {1, 5}, 0},
                                         MalformedCase{"SpaceAfterClosingQuote", "a,\"b\" \n", {1, 6}, 0},
                                         MalformedCase{"UnclosedQuoteAtTheEnd", "a\n b,\"cd\r\nef", {2, 4}, 1}),
                         harness::CaseName());

}  // namespace
