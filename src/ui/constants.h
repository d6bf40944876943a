// Every size and colour of the screen toolkit, in one place. Sizes are in
// pixels; heights that follow the toolkit font are its height plus the
// paddings named here.
#pragma once

namespace tangra::ui {

// ---- the 16 EGA colours ---------------------------------------------------------
inline constexpr int kBlack = 0;
inline constexpr int kBlue = 1;
inline constexpr int kGreen = 2;
inline constexpr int kCyan = 3;
inline constexpr int kRed = 4;
inline constexpr int kMagenta = 5;
inline constexpr int kBrown = 6;
inline constexpr int kLightGrey = 7;
inline constexpr int kDarkGrey = 8;
inline constexpr int kLightBlue = 9;
inline constexpr int kLightGreen = 10;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightRed = 12;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;
inline constexpr int kWhite = 15;

// The colours of each part of the screen. On a two-colour screen every
// colour but black shows white, so the mono theme draws in black and white
// only and everything stays visible.
struct Theme {
  int desk;            // the work area below the menu bar
  int desk_text;
  int bar;             // the menu bar and pull-downs
  int bar_text;
  int bar_line;        // the line under the bar, frames of pull-downs
  int highlight;       // chosen entry, current list item, pressed button
  int highlight_text;
  int disabled_text;
  int window;          // inside of windows and dialogs
  int window_text;
  int frame;
  int title;           // title bar of a window
  int title_text;
  int button;
  int button_text;
  int button_frame;
  int field;           // text fields of a form
  int field_text;
  int shadow;
  int trough;          // scroll bar
  int thumb;
};

inline constexpr Theme kColourTheme{
    .desk = kWhite,        .desk_text = kBlack,    .bar = kLightGrey,      .bar_text = kBlack,
    .bar_line = kBlack,    .highlight = kBlue,     .highlight_text = kWhite, .disabled_text = kDarkGrey,
    .window = kWhite,      .window_text = kBlack,  .frame = kBlack,        .title = kBlue,
    .title_text = kWhite,  .button = kLightGrey,   .button_text = kBlack,  .button_frame = kBlack,
    .field = kLightCyan,   .field_text = kBlack,   .shadow = kDarkGrey,    .trough = kLightGrey,
    .thumb = kBlue,
};

inline constexpr Theme kMonoTheme{
    .desk = kWhite,        .desk_text = kBlack,    .bar = kWhite,          .bar_text = kBlack,
    .bar_line = kBlack,    .highlight = kBlack,    .highlight_text = kWhite, .disabled_text = kBlack,
    .window = kWhite,      .window_text = kBlack,  .frame = kBlack,        .title = kBlack,
    .title_text = kWhite,  .button = kWhite,       .button_text = kBlack,  .button_frame = kBlack,
    .field = kWhite,       .field_text = kBlack,   .shadow = kBlack,       .trough = kWhite,
    .thumb = kBlack,
};

// Screens of fewer colours than this use the mono theme.
inline constexpr int kColoursForColourTheme = 16;

inline const Theme& theme_for(int colours) {
  return colours >= kColoursForColourTheme ? kColourTheme : kMonoTheme;
}

// ---- the mouse pointer ----------------------------------------------------------------
inline constexpr int kPointerOutline = kBlack;
inline constexpr int kPointerFill = kWhite;
inline constexpr int kPointerSize = 16;  // the square the arrow fits in

// ---- menu bar and pull-downs ----------------------------------------------------------
inline constexpr int kBarPadY = 2;          // above and below the labels
inline constexpr int kBarFirstX = 8;        // x of the first item
inline constexpr int kBarItemPadX = 8;      // on each side of an item's label
inline constexpr int kPulldownPadX = 8;     // inside a pull-down's frame
inline constexpr int kCheckColumn = 14;     // room for the check mark
inline constexpr int kSubmenuColumn = 14;   // room for the submenu arrow
inline constexpr int kEntryPadY = 1;        // above and below an entry's label
inline constexpr int kSeparatorHeight = 7;
inline constexpr int kSubmenuOverlap = 4;   // a submenu overlaps its pull-down
inline constexpr int kHotkeyUnderline = 1;  // pixels below the label's cell

// ---- windows and dialogs ----------------------------------------------------------------
inline constexpr int kFrameWidth = 1;
inline constexpr int kShadowSize = 3;       // right and below a window
inline constexpr int kWindowPad = 10;       // between frame and contents
inline constexpr int kTitlePadY = 2;        // above and below a title
inline constexpr int kLineGap = 2;          // between lines of text
inline constexpr int kButtonPadX = 12;
inline constexpr int kButtonPadY = 3;
inline constexpr int kButtonMinWidth = 64;
inline constexpr int kButtonGap = 12;
inline constexpr int kButtonRowGap = 6;     // between rows of a long button bar
inline constexpr int kScreenMargin = 4;     // windows keep this far from the edges

// ---- lists, forms, text windows, scroll bars ---------------------------------------------
inline constexpr int kListRows = 10;        // items shown at once
inline constexpr int kListMinWidth = 160;
inline constexpr int kItemPadX = 4;
inline constexpr int kFieldPadX = 3;
inline constexpr int kFieldLabelGap = 8;
inline constexpr int kTextWindowMinWidth = 200;
inline constexpr int kScrollBarWidth = 16;
inline constexpr int kScrollArrowHeight = 16;
inline constexpr int kMinThumbLength = 6;

inline constexpr int kDoubleClickMs = 400;  // two clicks this close choose a list item
inline constexpr int kCloseBoxSize = 12;     // the close control of a scroll box
inline constexpr int kScrollBoxTop = 30;     // a scroll box keeps clear of the menu bar
inline constexpr int kScrollBoxSide = 20;    // and of the screen's edges

// Result codes of the paged text window's buttons.
inline constexpr int kNextPageCode = 250;
inline constexpr int kPrevPageCode = 251;
// The page mark: a line beginning with it starts a new page.
inline constexpr char kPageMark = '\f';

// ---- the event queue ----------------------------------------------------------------------
inline constexpr int kMaxQueuedEvents = 64;
inline constexpr int kMaxPendingKeys = 32;

}  // namespace tangra::ui
