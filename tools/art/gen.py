"""Writes the game's SVG sprites into assets/sprites.

Usage: python3 tools/art/gen.py [module ...]   (default: every module)
"""
import importlib
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
for m in sys.argv[1:] or ["ghosts", "meter", "screens", "rooms", "gear", "trap"]:
    importlib.import_module(m).build()
