#!/usr/bin/env python3
"""The include check of tests/layers/check-layers.py, run on small source trees of its own against
the layers of docs/layers.md.

Usage: check_layers_test.py LAYERS_MD
"""

import runpy
import sys
import tempfile
import unittest
from pathlib import Path
from types import SimpleNamespace

HERE = Path(__file__).resolve().parent
# The check's file name has a dash, so it is run for its functions rather than imported.
check_layers = SimpleNamespace(**runpy.run_path(str(HERE / "check-layers.py")))

LAYERS_MD = None

CMAKE = """file(GLOB VANTREL_CORE_SOURCES CONFIGURE_DEPENDS
{core})
add_library(vantrel_charts STATIC
  charts/EconomyCharts.cpp charts/EconomyCharts.h)
file(GLOB VANTREL_TOOLKIT_SOURCES CONFIGURE_DEPENDS
  ${{CMAKE_CURRENT_SOURCE_DIR}}/toolkit/*.cpp)
file(GLOB VANTREL_UI_SOURCES CONFIGURE_DEPENDS
{ui})
file(GLOB VANTREL_UI_HEADERS CONFIGURE_DEPENDS
{ui})
"""


def globbed(folders):
    return "\n".join(f"  ${{CMAKE_CURRENT_SOURCE_DIR}}/{folder}/*.cpp" for folder in folders)


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.folder_layer, self.may_include, self.owners = check_layers.read_layers(LAYERS_MD)
        self.temp = tempfile.TemporaryDirectory()
        self.src = Path(self.temp.name) / "src"

    def tearDown(self):
        self.temp.cleanup()

    def write(self, files):
        for name, text in files.items():
            path = self.src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text, encoding="utf-8")

    def faults(self, files):
        self.write(files)
        return check_layers.check_includes(self.src, self.folder_layer, self.may_include,
                                           self.owners)[0]

    def test_the_table_holds_every_folder_of_the_layers(self):
        self.assertEqual(self.folder_layer["summary"], "core")
        self.assertEqual(self.folder_layer["reports"], "windows")
        self.assertEqual(self.folder_layer["main.cpp"], "main")
        self.assertNotIn("windows", self.may_include["core"])
        self.assertNotIn("toolkit", self.may_include["cli"])

    def test_each_include_against_the_layers(self):
        # (file, its text, the fault expected, or None for none)
        cases = [
            ("summary/Sum.cpp", '#include "records/ServiceLog.h"\n', None),
            ("trends/T.cpp", '#include "summary/ExpenseSummary.h"\n', None),
            ("records/R.cpp", '#include "records/A.h"\n#include "trends/Units.h"\n',
             "src/records/R.cpp:2: includes trends/Units.h of the core layer"),
            ("summary/S.cpp", '\n#include "reports/FrmSummary.h"\n',
             "src/summary/S.cpp:2: includes reports/FrmSummary.h of the windows layer"),
            ("trends/C.cpp", '#include "charts/EconomyCharts.h"\n',
             "src/trends/C.cpp:1: includes charts/EconomyCharts.h of the charts layer"),
            ("toolkit/F.cpp", '#include "common/Pictures.h"\n',
             "src/toolkit/F.cpp:1: includes common/Pictures.h of the common layer"),
            ("cli/X.cpp", '#include "toolkit/Form.h"\n',
             "src/cli/X.cpp:1: includes toolkit/Form.h of the toolkit layer"),
            ("cli/Y.cpp", '#include "charts/ChartFile.h"\n', None),
            ("service/FrmBrowse.cpp", '  #  include "shell/FrmCar.h"\n',
             "src/service/FrmBrowse.cpp:1: includes shell/FrmCar.h of the shell layer"),
            ("service/FrmHistory.cpp", '#include "service/FrmBrowse.h"\n',
             "src/service/FrmHistory.cpp:1: includes the window service/FrmBrowse.h"),
            ("reports/FrmSummary.cpp", '#include "service/FrmBrowse.h"\n',
             "src/reports/FrmSummary.cpp:1: includes the window service/FrmBrowse.h"),
            ("service/FrmBrowse.cpp", '#include "service/FrmBrowse.h"\n', None),
            ("service/FrmReminders.cpp", '#include "service/FrmReminderEdit.h"\n', None),
            ("service/FrmGarage.cpp", '#include "service/FrmReminderEdit.h"\n',
             "src/service/FrmGarage.cpp:1: includes the window service/FrmReminderEdit.h"),
            ("service/FrmGarage.cpp", '#include "service/GarageTableModel.h"\n', None),
            ("shell/FrmCar.cpp", '#include "service/FrmBrowse.h"\n', None),
            ("main.cpp", '#include "shell/StartUp.h"\n', None),
            ("main.cpp", '#include "cli/Cli.h"\n',
             "src/main.cpp:1: includes cli/Cli.h of the cli layer"),
            ("newfolder/N.cpp", '#include "records/A.h"\n',
             "src/newfolder/N.cpp:1: the folder newfolder has no layer"),
            ("records/B.cpp", '#include "B.h"\n',
             "src/records/B.cpp:1: includes B.h, which names no folder of src/"),
            ("records/C.cpp", '#include "nowhere/C.h"\n',
             "src/records/C.cpp:1: includes nowhere/C.h, whose folder has no layer"),
            ("records/D.cpp", "#include <QString>\n// #include is said here\n", None),
        ]
        for name, text, expected in cases:
            with self.subTest(file=name, text=text):
                faults = self.faults({name: text})
                (self.src / name).unlink()
                if expected is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertTrue(faults[0].startswith(expected), faults[0])

    def libraries(self, core, ui):
        self.src.mkdir(parents=True, exist_ok=True)
        (self.src / "CMakeLists.txt").write_text(CMAKE.format(core=globbed(core), ui=globbed(ui)),
                                                 encoding="utf-8")
        return check_layers.check_libraries(self.src, self.folder_layer)

    def test_the_libraries_are_made_of_their_layers(self):
        core = sorted(f for f, layer in self.folder_layer.items() if layer in ("records", "core"))
        ui = sorted(f for f, layer in self.folder_layer.items()
                    if layer in ("common", "windows", "shell"))
        self.assertEqual(self.libraries(core, ui), [])
        without_summary = [folder for folder in core if folder != "summary"]
        faults = self.libraries(without_summary, ui)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("VANTREL_CORE_SOURCES", faults[0])
        faults = self.libraries(core + ["reports"], ui)
        self.assertEqual(len(faults), 1, faults)
        self.assertIn("VANTREL_CORE_SOURCES", faults[0])


if __name__ == "__main__":
    LAYERS_MD = Path(sys.argv.pop(1))
    unittest.main()
