#!/usr/bin/env python3
"""The mutants of mutants.py, aimed at the code as it is: each mutant's text
stands exactly once in its file, so that the mutant changes what it says it
changes, and the file changes. Nothing is built or run; a mutant that no
longer matches is to be aimed again at the code as it now is.

Usage: mutants_test.py [unittest arguments]
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutants  # noqa: E402


class Mutants(unittest.TestCase):
    def test_each_mutant_s_text_stands_once_in_its_file(self):
        for name, path, text, mutated, suites, _ in mutants.MUTANTS:
            with self.subTest(name):
                with open(os.path.join(mutants.SOURCE, path)) as f:
                    original = f.read()
                texts, into = ([text], [mutated]) if isinstance(text, str) else (text, mutated)
                self.assertEqual(len(texts), len(into), "a text for each change")
                for part in texts:
                    self.assertEqual(original.count(part), 1,
                                     "%s: %r is not once in %s" % (name, part, path))
                changed = original
                for part, replacement in zip(texts, into):
                    changed = changed.replace(part, replacement)
                self.assertNotEqual(changed, original, "%s changes nothing" % name)
                self.assertTrue(set(suites) <= set(mutants.SUITES), "%s: no such suite" % name)

    def test_each_mutant_has_a_name_of_its_own(self):
        names = [mutant[0] for mutant in mutants.MUTANTS]
        self.assertEqual(sorted(set(names)), sorted(names))


if __name__ == "__main__":
    unittest.main()
