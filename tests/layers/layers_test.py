#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The layer check on the repository itself, and on small trees of its own
that show it catching an include that climbs."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

ROOT = os.environ.get("TESSAVUE_SOURCE_DIR",
                      os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

DESIGN = """# Design
## Layers

| layer | folder | may include | libraries | what it does |
|---|---|---|---|---|
| base | `src/base/` | — | C++ | shared |
| files | `src/files/` | base | POSIX | files |
| text | `src/text/` | files | C++ | text |
| shell | `src/shell/` | text | Qt | window |

## Names
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as out:
        out.write(text)


class Layers(unittest.TestCase):
    def test_the_repository_includes_only_downwards(self):
        self.assertEqual(check_layers.climbing_includes(ROOT), [])

    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        write(root, "docs/design.md", DESIGN)
        write(root, "src/base/error.h", "#pragma once\n")
        write(root, "src/files/read.h", '#include "base/error.h"\n')
        write(root, "src/text/text.h", '#include "files/read.h"\n')
        write(root, "src/shell/window.h", '#include "text/text.h"\n#include "ui_window.h"\n')
        for path, text in files.items():
            write(root, path, text)
        return root

    def test_downward_and_transitive_includes_pass(self):
        root = self.tree({"src/shell/page.cpp": '#include "base/error.h"\n#include "window.h"\n'})
        self.assertEqual(check_layers.climbing_includes(root), [])

    def test_each_climbing_include_is_named(self):
        cases = {
            "src/files/bad.cpp": '#include "text/text.h"\n',
            "src/base/bad.h": '  #  include "files/read.h"\n',
            "src/text/bad.cpp": '#include "shell/window.h"\n',
            "src/text/sub/bad.cpp": '#include "../../shell/window.h"\n',
        }
        for path, text in cases.items():
            with self.subTest(path=path):
                problems = check_layers.climbing_includes(self.tree({path: text}))
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(path), problems)

    def test_a_table_that_names_a_later_layer_is_refused(self):
        with self.assertRaises(ValueError):
            check_layers.read_layers(DESIGN.replace("| files | `src/files/` | base |",
                                                    "| files | `src/files/` | text |"))


if __name__ == "__main__":
    unittest.main()
