#!/usr/bin/python3
"""The one edit that tools/ci/45-spreadsheets.sh makes to an exported table inside a real
spreadsheet's own file, as a user would make it there: Chapter 2 match 1 becomes King Slime 5,
Metal Slime 40, Slime 2 and no monster 0.

  spreadsheet_edit.py calc FILE.xlsx PROFILE   edits the file in LibreOffice Calc through UNO
  spreadsheet_edit.py gnumeric FILE.gnumeric   edits Gnumeric's XML, as saved by ssconvert
"""
import gzip
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

# Columns D to K: monster1, odds1, ..., monster4, odds4.
NEW_RECORD = ["King Slime", 5, "Metal Slime", 40, "Slime", 2, "", 0]
FIRST_CONTENDER_COLUMN = 3


def edit_in_calc(path, profile):
    import uno  # python3-uno, the bridge to LibreOffice

    pipe = "vorl-ci-%d" % os.getpid()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", "--nologo",
         "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.abspath(profile)),
         "--accept=pipe,name=%s;urp;" % pipe],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", uno.getComponentContext())
        context = None
        for _ in range(120):
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:  # not listening yet
                time.sleep(0.5)
        if context is None:
            sys.exit("spreadsheet_edit: LibreOffice did not answer")
        desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)

        def property_value(name, value):
            prop = uno.createUnoStruct("com.sun.star.beans.PropertyValue")
            prop.Name, prop.Value = name, value
            return prop

        url = uno.systemPathToFileUrl(os.path.abspath(path))
        document = desktop.loadComponentFromURL(url, "_blank", 0, (property_value("Hidden", True),))
        sheet = document.Sheets.getByIndex(0)
        row = next(r for r in range(1, 100)
                   if sheet.getCellByPosition(0, r).getString() == "Chapter 2"
                   and sheet.getCellByPosition(1, r).getValue() == 1)
        for k, value in enumerate(NEW_RECORD):
            cell = sheet.getCellByPosition(FIRST_CONTENDER_COLUMN + k, row)
            if isinstance(value, int):
                cell.setValue(value)
            elif value:
                cell.setString(value)
            else:
                cell.setFormula("")  # an empty cell, as Delete leaves it
        document.storeToURL(url, (property_value("FilterName", "Calc MS Excel 2007 XML"),))
        document.close(True)
        try:
            desktop.terminate()
        except Exception:  # the bridge goes down with the office
            pass
    finally:
        try:
            office.wait(timeout=30)
        except subprocess.TimeoutExpired:
            office.kill()


def edit_in_gnumeric_xml(path):
    namespace = "http://www.gnumeric.org/v10.dtd"
    ElementTree.register_namespace("gnm", namespace)
    with gzip.open(path) as file:
        tree = ElementTree.parse(file)
    cells = tree.getroot().find("{%s}Sheets/{%s}Sheet/{%s}Cells" % ((namespace,) * 3))
    by_place = {(int(c.get("Row")), int(c.get("Col"))): c for c in cells}
    row = next(r for (r, col), c in by_place.items()
               if col == 0 and c.text == "Chapter 2" and by_place.get((r, 1)) is not None
               and by_place[(r, 1)].text == "1")
    for k, value in enumerate(NEW_RECORD):
        place = (row, FIRST_CONTENDER_COLUMN + k)
        cell = by_place.get(place)
        if value == "":
            if cell is not None:
                cells.remove(cell)
            continue
        if cell is None:
            cell = ElementTree.SubElement(cells, "{%s}Cell" % namespace, Row=str(place[0]), Col=str(place[1]))
        # Gnumeric's value types: 40 a number, 60 a string.
        cell.set("ValueType", "40" if isinstance(value, int) else "60")
        cell.text = str(value)
    with gzip.open(path, "wb") as file:
        tree.write(file, xml_declaration=True, encoding="UTF-8")


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "calc":
        edit_in_calc(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 3 and sys.argv[1] == "gnumeric":
        edit_in_gnumeric_xml(sys.argv[2])
    else:
        sys.exit(__doc__)
