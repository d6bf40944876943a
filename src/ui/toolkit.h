// The screen toolkit: one include for the screens built on it.
//
// Index (each header opens with how to use it):
//   ui/screen.h       Screen: the run state every call takes first; events
//                     (wait_event, poll_event, push_event, type_ahead), the
//                     mouse pointer (show/hide/place, show level), windows
//                     open, snapshot fields
//   ui/presenter.h    Presenter: the few calls between the toolkit and what
//                     shows the screen; InputEnded, PresenterFailure
//   ui/headless_presenter.h, ui/window_presenter.h  the two presenters
//   ui/window.h       Window: saves what it covers, restores it on close;
//                     Button, KeyCode
//   ui/buttons.h      ButtonRow, modal_choice, enter_key, esc_key
//   ui/menu_bar.h     MenuBar: pull-downs, submenus, hotkeys, check marks
//   ui/dialog.h       Dialog, run_dialog: text lines and buttons
//   ui/list_dialog.h  ListDialog, run_list_dialog, run_list_box
//   ui/form.h         Form, run_form: labelled text fields
//   ui/text_window.h  TextWindow, run_text_window: plain and paged
//   ui/scroll_box.h   ScrollBox: title, text area, scroll bar events
//   ui/scroll_bar.h   ScrollBar
//   ui/snapshot.h     SnapshotRegistry, SnapshotField: fields of the state JSON
//   ui/draw.h         labels, hotkey underlines, boxes, FullView
//   ui/constants.h    every size and colour; Theme
//   ui/framebuffer.h, ui/font.h, ui/icon_codes.h  the graphics layer
//
// A modal screen is a nested event loop: open a Window (or a Dialog ...),
// read screen.wait_event() until it is done, and let the window close; the
// screen is then exactly as it was. Draw only while your window is the top
// one, through screen.fb(), clipped by a FullView or your own view.
#pragma once

#include "ui/buttons.h"
#include "ui/constants.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/framebuffer.h"
#include "ui/list_dialog.h"
#include "ui/menu_bar.h"
#include "ui/presenter.h"
#include "ui/screen.h"
#include "ui/scroll_bar.h"
#include "ui/scroll_box.h"
#include "ui/snapshot.h"
#include "ui/text_window.h"
#include "ui/window.h"
