# Where the open details drawer and its page's fields are on a screen grab: the drawer is the
# column of one grey backdrop at the window's left edge, below the toolbar; its page's number
# fields (and the pin pop-up above them) are the white boxes down the column 160 pixels in.
# Arguments: screen-probe, the grab, the window's X Y WIDTH HEIGHT. Prints "none" when no drawer
# shows, else "RIGHT TOP BOTTOM" and the middle of each white box from the top.
import importlib.machinery, importlib.util, sys
loader = importlib.machinery.SourceFileLoader("probe", sys.argv[1])
spec = importlib.util.spec_from_loader("probe", loader)
probe = importlib.util.module_from_spec(spec)
loader.exec_module(probe)
_, _, pixel = probe.read_xwd(sys.argv[2])
wx, wy, ww, wh = map(int, sys.argv[3:7])

def grey(rgb):
    return rgb is not None and max(rgb) - min(rgb) <= 6 and 120 <= rgb[0] <= 235

def white(rgb):
    return rgb is not None and min(rgb) >= 250

column = [y for y in range(wy + 90, wy + wh) if grey(pixel(wx + 3, y))]
if len(column) < 300:
    print("none", len(column))
    sys.exit(0)
top, bottom = column[0], column[-1]
right = wx + 3
# Measured below the scroll view (460 high), where nothing but the backdrop reaches the canvas.
while right < wx + ww and grey(pixel(right + 1, top + 510)):
    right += 1
boxes, start = [], None
for y in range(top, top + 460):
    if white(pixel(wx + 160, y)):
        start = y if start is None else start
    elif start is not None:
        if y - start >= 12:
            boxes.append((start + y) // 2)
        start = None
print(right, top, bottom, *boxes)
