#!/usr/bin/env python3
"""The retune script's fitting: pass rates by move limit, the tap rule's least moves, the choice of
scale and moves, row names and the shipped file layout. Runs without the simulator."""

import importlib.util
import json
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("retune", ROOT / "tools/sim/retune.py")
retune = importlib.util.module_from_spec(spec)
spec.loader.exec_module(retune)


class RetuneTest(unittest.TestCase):
    def test_pass_rate_by_move_limit_counts_the_wins_that_used_no_more(self):
        entry = {"players": {"objective": {"playouts": 10, "wins_by_moves_used": [0, 0, 3, 0, 5]}}}
        self.assertEqual(retune.pass_by_moves(entry, "objective"), [0.0, 0.0, 0.3, 0.3, 0.8])

    def test_the_tap_rule_needs_the_tiles_of_each_objective_in_threes(self):
        self.assertEqual(retune.tap_moves([10, 9, 0, 1]), 4 + 3 + 1)
        self.assertEqual(retune.scaled([10, 0, 3], 1.5), [15, 0, 4])
        self.assertEqual(retune.scaled([1, 0], 0.2), [1, 0])

    def test_the_refinement_takes_the_closest_moves_within_the_tap_rules(self):
        level = {"Moves": 20}
        self.assertEqual(retune.closest_moves(level, [30], {-1: 0.40, 0: 0.47, 1: 0.53}, 0.52), 1)
        self.assertEqual(retune.closest_moves(level, [30], {-1: 0.50, 0: 0.60, 1: 0.70}, 0.52), -1)
        # One move fewer would be below the tap rule's 20 moves for sixty tiles.
        self.assertEqual(retune.closest_moves(level, [60], {-1: 0.50, 0: 0.60, 1: 0.70}, 0.52), 0)
        # A tie keeps the moves.
        self.assertEqual(retune.closest_moves(level, [30], {-1: 0.25, 0: 0.75, 1: 1.0}, 0.5), 0)

    def test_rows_are_named_after_what_they_ask(self):
        self.assertEqual(retune.row_name([15, 15, 15, 0, 0, 0]), "Three012x15")
        self.assertEqual(retune.row_name([0, 8, 0, 8, 0, 5]), "Three135Mixed")

    def test_the_fit_keeps_to_the_band_and_the_tap_rules_moves(self):
        level = {"Moves": 20}
        # Pass rate rising by 5 points a move from move 6 on; at scale 2 the tap rule needs 14 moves.
        rates = [max(0.0, min(1.0, 0.05 * (m - 5))) for m in range(100)]
        curves = {1.0: rates, 2.0: [max(0.0, min(1.0, 0.05 * (m - 12))) for m in range(100)]}
        cost, scale, moves, rate = retune.best_fit(level, [10, 10, 0], curves, 0.5, (0.45, 0.55))
        self.assertEqual((scale, moves), (1.0, 15))
        self.assertAlmostEqual(rate, 0.5)
        # Nothing within the band above the tap rule's moves: no fit.
        self.assertIsNone(retune.best_fit(level, [30, 30, 0], {1.0: rates}, 0.5, (0.45, 0.55)))

    def test_the_configuration_is_written_one_row_a_line(self):
        config = {"Levels": [{"Lvl": 1, "Moves": 20}, {"Lvl": 2, "Moves": 25, "StarScores": [1, 2, 3]}],
                  "Targets": [{"Name": "Two01x10", "Tile01": 10}]}
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "LevelsConfig.json"
            retune.write_config(config, path)
            text = path.read_text(encoding="utf-8")
        self.assertEqual(json.loads(text), config)
        self.assertIn('\n        {"Lvl": 2, "Moves": 25, "StarScores": [1, 2, 3]}\n', text)
        self.assertTrue(text.endswith("]\n}\n"))


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
