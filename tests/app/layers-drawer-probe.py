# Where the open layers drawer and its table's selected row are on a screen grab: the drawer is
# the column of its backdrop's colour at the window's left edge; its table's selected row shows the
# highlight. Arguments: screen-probe, the grab, the window's X Y WIDTH HEIGHT. Prints "TOP BOTTOM
# ROW0 ROWHEIGHT", "none" when no drawer shows, "norow" when its table shows no selected row.
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])

def backdrop(rgb):
    return rgb is not None and abs(rgb[0] - 237) <= 4 and abs(rgb[1] - 237) <= 4 and abs(rgb[2] - 240) <= 4

column = [y for y in range(wy, wy + wh) if backdrop(pixel(wx + 3, y))]
if len(column) < 300:
    print("none", len(column))
    sys.exit(0)
top, bottom = column[0], column[-1]
# The selected row: the first run of a saturated colour down the table's count column.
def highlighted(rgb):
    return rgb is not None and max(rgb) - min(rgb) > 60
rows = [y for y in range(top + 30, bottom) if highlighted(pixel(wx + 218, y))]
if not rows:
    print("norow", top, bottom)
    sys.exit(0)
start = rows[0]
end = start
while end + 1 in rows:
    end += 1
print(top, bottom, start, end - start + 2)
