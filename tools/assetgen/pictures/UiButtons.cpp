#include "UiButtons.hpp"

#include <algorithm>

namespace assetgen {

namespace {

const Tones kRed = tonesOf(pal::kMalus);
const Tones kBlue = tonesOf(pal::kBonus);
const Tones kAmberTones = tonesOf(pal::kAmber);
const Tones kSlate = tonesOf(hex(0x8C84A8));
const Tones kLilac = tonesOf(pal::kPurple.highlight);

// Icon buttons keep 4 pixels beside the face for the outline and 4 under the lip for the shadow.
constexpr double kSide = 4;

// Size of an icon button picture whose face is `side` square.
int iconPictureWidth(int side) {
    return side + 2 * static_cast<int>(kSide);
}
int iconPictureHeight(int side) {
    return side + static_cast<int>(side * 0.08 + 0.5) + 2 * static_cast<int>(kSide) + 2;
}

PictureSpec iconButton(std::string name, int side, Tones tones, Icon icon) {
    return {std::move(name), iconPictureWidth(side), iconPictureHeight(side), PictureGroup::Ui,
            [side, tones, icon](cairo_t* cr, int, int) {
                drawIconButton(cr, kSide, kSide - 1, side, tones, icon);
            }};
}

// A labelled button of a button kind: the face is centred on the kind's label box.
PictureSpec labelButton(std::string name, int w, int h, double top, double faceH, double depth, Tones tones) {
    return {std::move(name), w, h, PictureGroup::Ui, [=](cairo_t* cr, int pw, int) {
                drawButtonBody(cr, kSide, top, pw - 2 * kSide, faceH + depth, tones, depth);
            }};
}

// A pill with an icon: the small buttons hanging on cards and the game bar's turn button.
PictureSpec pillButton(std::string name, int w, int h, Tones tones, Icon icon, double iconSize) {
    return {std::move(name), w, h, PictureGroup::Ui, [=](cairo_t* cr, int pw, int ph) {
                const double depth = std::max(4.0, 0.08 * ph);
                const double faceH = ph - depth - 2 * kSide - 1;
                drawButtonBody(cr, kSide, kSide - 1, pw - 2 * kSide, faceH + depth, tones, depth);
                drawIcon(cr, icon, pw / 2.0, kSide - 1 + faceH / 2.0, iconSize);
            }};
}

// The empty character of a profile without one: a dashed outline of a card with a green plus.
void drawPlaceholder(cairo_t* cr, int w, int h) {
    const double m = 8;
    PathFn card = [=](cairo_t* c) { pathRoundedRect(c, m, m, w - 2 * m, h - 2 * m, cornerRadius(w, h)); };
    fillPath(cr, card, pal::kDeep, 0.55);
    cairo_save(cr);
    const double dash[] = {12, 8};
    cairo_set_dash(cr, dash, 2, 0);
    strokeOutline(cr, card, 4, pal::kPurple.highlight);
    cairo_restore(cr);
    drawIconButton(cr, w / 2.0 - 32, h / 2.0 - 34, 64, pal::kGreen, Icon::Plus);
}

} // namespace

void drawButtonBody(cairo_t* cr, double x, double y, double w, double h, const Tones& tones, double depth) {
    const double faceH = h - depth;
    const double r = cornerRadius(w, faceH);
    PathFn face = [=](cairo_t* c) { pathRoundedRect(c, x, y, w, faceH, r); };
    PathFn lip = [=](cairo_t* c) { pathRoundedRect(c, x, y + depth, w, faceH, r); };
    dropShadow(cr, lip, 0, 2.5, 4, 0.3);
    fillPath(cr, lip, darker(tones.shadow, 0.2));
    strokeOutline(cr, lip, 3);
    drawShaded(cr, face, tones, {3.0, std::min(8.0, 0.08 * faceH), std::min(5.0, 0.05 * faceH)});
    // Gloss: a soft light band over the upper part of the face.
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    PathFn gloss = [=](cairo_t* c) {
        pathRoundedRect(c, x + r * 0.5, y + faceH * 0.09, w - r, faceH * 0.36, std::max(2.0, r * 0.6));
    };
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + faceH * 0.09, 0, y + faceH * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.38);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0.05);
    cairo_new_path(cr);
    gloss(cr);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void drawIconButton(cairo_t* cr, double x, double y, double side, const Tones& tones, Icon icon) {
    const double depth = static_cast<int>(side * 0.08 + 0.5);
    drawButtonBody(cr, x, y, side, side + depth, tones, depth);
    drawIcon(cr, icon, x + side / 2.0, y + side / 2.0, side * 0.62, pal::kWhite, std::max(2.0, side * 0.035));
}

PictureList buttonPictures() {
    PictureList list;
    // Button kinds 1, 2 and 11: label 305 × 52 at (21, 28) from the lower left. 347 wide gives the
    // label 21 on each side; the 80-high face (6..86 from the top) is centred on the label (46 from
    // the top), the 8-deep lip and its shadow fill the rest of the 100.
    list.push_back(labelButton("button_green.png", 347, 100, 6, 80, 8, pal::kGreen));
    list.push_back(labelButton("button_purple.png", 347, 100, 6, 80, 8, pal::kPurple));
    // Kinds 15 and 16, Basket's answers in the colours of the balls, so that a child who cannot read
    // answers by colour.
    list.push_back(labelButton("button_blue.png", 347, 100, 6, 80, 8, kBlue));
    list.push_back(labelButton("button_red.png", 347, 100, 6, 80, 8, kRed));
    // Kinds 3 and 4 (the options switches): label 208 × 57 at (23, 26): 254 × 100, the face again
    // centred on the label. On is green, off a quiet slate.
    list.push_back(labelButton("button_sound_on.png", 254, 100, 6, 80, 8, pal::kGreen));
    list.push_back(labelButton("button_sound_off.png", 254, 100, 6, 80, 8, kSlate));
    // Kinds 12 and 13 (the main menu's two big buttons): label 380 × 76 at (20, 25), later 372 × 66
    // at (20, 20): 420 wide; the 90-high face (8..98) sits between the two label centres.
    list.push_back(labelButton("button_single.png", 420, 116, 8, 90, 10, kBlue));
    list.push_back(labelButton("button_multi.png", 420, 116, 8, 90, 10, pal::kGreen));
    // Kind 14 (the family-role names, 135 × 50 apart): label 126 × 34 at (1, 3): 128 × 42.
    list.push_back({"button_name.png", 128, 42, PictureGroup::Ui,
                    [](cairo_t* cr, int w, int) { drawButtonBody(cr, 2, 3, w - 4, 36, kLilac, 4); }});

    // Corner buttons of every screen (close, back, the game bar's pause): an 80 face. The list
    // title is as high as the back button (92), which suits its 30-point text.
    list.push_back(iconButton("button_close.png", 80, kRed, Icon::Close));
    list.push_back(iconButton("button_back.png", 80, pal::kPurple, Icon::Back));
    list.push_back(iconButton("button_pause.png", 80, pal::kPurple, Icon::Pause));
    // The main menu's four side buttons, 125 apart at x = 90 from the edges: a 104 face keeps the
    // picture (122 high with lip and shadow) clear of its neighbour.
    list.push_back(iconButton("button_help.png", 104, kBlue, Icon::Question));
    list.push_back(iconButton("button_options.png", 104, pal::kPurple, Icon::Gear));
    list.push_back(iconButton("button_user.png", 104, pal::kGreen, Icon::Person));
    list.push_back(iconButton("button_quit.png", 104, kRed, Icon::Power));
    // The pause dialog's row (menu, replay, help, sound), spaced by their width plus 10: an 84 face
    // keeps the row (4 × 92 + 30 = 398) inside the 480-wide pause box.
    list.push_back(iconButton("button_menu.png", 84, pal::kPurple, Icon::Home));
    list.push_back(iconButton("button_replay.png", 84, pal::kGreen, Icon::Replay));
    list.push_back(iconButton("button_help_small.png", 84, kBlue, Icon::Question));
    list.push_back(iconButton("button_sound_on_small.png", 84, pal::kPurple, Icon::SoundOn));
    list.push_back(iconButton("button_sound_off_small.png", 84, kSlate, Icon::SoundOff));
    // Yes and no: 240 apart in the exit dialog, also the editor's top corners: a 100 face.
    list.push_back(iconButton("button_yes.png", 100, pal::kGreen, Icon::Check));
    list.push_back(iconButton("button_no.png", 100, kRed, Icon::Close));
    // Add a profile (users list, top right) and leave the podium (bottom right).
    list.push_back(iconButton("button_add.png", 92, pal::kGreen, Icon::AddUser));
    list.push_back(iconButton("button_next.png", 100, pal::kGreen, Icon::Next));
    // Edit and delete hang side by side 10 apart under a 294-wide user card: a 64 face each.
    list.push_back(iconButton("button_edit.png", 64, kAmberTones, Icon::Pencil));
    list.push_back(iconButton("button_delete.png", 64, kRed, Icon::Trash));
    // Select sits centred on the user card's lower edge; play hangs at the foot of a 212-wide board
    // card (its bottom 13 above the card's) and also stands in the set-up scene's top corner.
    list.push_back(pillButton("button_select.png", 116, 64, pal::kGreen, Icon::Check, 40));
    list.push_back(pillButton("button_play.png", 128, 76, pal::kGreen, Icon::Play, 48));
    // The game bar's turn button at (120, 28) under the left tab: wider than the corner buttons so
    // it reads as the main action of the bar.
    list.push_back(pillButton("button_turn.png", 148, 84, pal::kGreen, Icon::Turn, 62));
    // The "None" character's card picture and token (item 100): fits the 142 × 140 picture area.
    list.push_back({"button_plus.png", 132, 132, PictureGroup::Ui, drawPlaceholder});
    return list;
}

} // namespace assetgen
