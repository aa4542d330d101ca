"""Where things lie in the room's drawings: the data modules written with the pictures, one per
wall (art_north.py .. art_west.py) and one for the items' pages (art_items.py), gathered here."""
import art_east
import art_items
import art_north
import art_south
import art_west

ART = {key: {} for key in ("PICTURES", "SPOTS", "KESI", "DIALS", "ANSWER", "TILES", "TILE_PICTURES", "CLUES", "STATES")}
for wall in (art_north, art_east, art_south, art_west):
    for key, table in ART.items():
        for k, v in getattr(wall, key, {}).items():
            assert k not in table, "%s %r is given by two walls" % (key, k)
            table[k] = v

PAGE_ART = {"PAGE_SIZE": art_items.PAGE_SIZE, "PAGE_PICTURES": art_items.PAGE_PICTURES,
            "ICON_RECTS": art_items.ICON_RECTS, "ICON_PICTURES": art_items.ICON_PICTURES}
