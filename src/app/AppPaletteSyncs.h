// The palettes' deferred syncs that the layers below the palettes ask for through the
// application's host (AppDocumentApplicationHost): the program installs them. And what the
// program does on the palettes' news.
#pragma once

namespace velloran {

class CLVAppDelegate;

// The style palette reads the selection again at the next flush, while its window shows.
void syncStylePaletteWhenShown();
// The grid palette shows the main drawing's grids again at the next flush, while its window shows.
void syncGridPaletteWhenShown();
// The free transform palette (either form) shows the lead graphic's transform again at the next
// flush, while its window shows.
void syncFreeTransformPaletteWhenShown();

// While it lives, the delegate records the palette states when a palette's lasting state changed
// (kPaletteStatesChangedNotification), ends its pending window shade when the user handled a
// palette (kPaletteHandledByUserNotification) and keeps the form a palette came into use in
// (kPaletteFormChangedNotification), which opens next time; the gradient palette's burst shapes
// (kBurstShapesChangedNotification) and the pattern palette's colour-list folder
// (kColorListFolderChangedNotification) go into its palette states.
class AppPaletteNews {
public:
    explicit AppPaletteNews(CLVAppDelegate &delegate);
    ~AppPaletteNews();
    AppPaletteNews(const AppPaletteNews &) = delete;
    AppPaletteNews &operator=(const AppPaletteNews &) = delete;
};

} // namespace velloran
