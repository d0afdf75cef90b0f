"""Gives a face cut down for the site a name of its own.

usage: renameface.py FONT.woff2 FAMILY

A font licensed under the SIL Open Font License with a Reserved Font Name
(Liberation's) may not keep that name once it is modified, and cutting it
down to the game's glyphs modifies it. The page refers to the face by its
style sheet name alone, so only the names inside the file change.
"""
import sys

from fontTools.ttLib import TTFont

path, family = sys.argv[1:3]
# The face keeps the time it was made, not the time of this build: two builds
# of the same source write the same file, and a player downloads it once.
font = TTFont(path, recalcTimestamp=False)
names = font["name"]
style = names.getDebugName(2) or "Regular"
for record in list(names.names):
    if record.nameID in (1, 3, 4, 6, 16, 17, 18, 21, 22):
        names.removeNames(nameID=record.nameID)
names.setName(family, 1, 3, 1, 0x409)
names.setName(style, 2, 3, 1, 0x409)
names.setName(f"{family} {style}", 3, 3, 1, 0x409)
names.setName(f"{family} {style}", 4, 3, 1, 0x409)
names.setName(f"{family}-{style}".replace(" ", ""), 6, 3, 1, 0x409)
font.flavor = "woff2"
font.save(path)
