#pragma once

// Program-wide flags of the section lists.
// FocusFollow: a row selected in edit mode takes the keyboard focus to its text.
inline bool FocusFollow = true;
// ShowLinkLineOnAdd: a new ordinary row shows its link line at once (off while loading).
inline bool ShowLinkLineOnAdd = true;
// SilentSelect: the current selection is made by the program, not by a click.
inline bool SilentSelect = false;

// Program-wide flags of the click capture; at most one capture mode is on.
inline bool LinkCaptureOn = false;
inline bool TextCaptureOn = false;
inline bool SplitNumberOn = false;
inline bool RepeatClickFlag = false;
