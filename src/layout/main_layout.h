#pragma once
// The placement of frmMain's controls in proportion to the window (WritefrmInput1)
// as a pure function: from the window's client size in twips it returns every
// control's rectangle in twips of its container (the form, a frame or a picture
// panel), the rules applied in their fixed order. The main window places its
// widgets from it and the command-line checker takes the pictures' pixel sizes
// from it, so the two never disagree. No widget is touched here.
//
// Controls that no rule moves keep the designed place and size of this table
// (the material and class frames, the support-pressure frames, the designed
// sizes of labels, text boxes and buttons).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace stavrex {

constexpr double kTwipsPerInch = 1440.0;

// The client area of the main window (below the menu bar) at the designed window
// size of 1024 x 737 pixels at 96 dots per inch.
constexpr double kDesignedClientWidth = 15360.0;   // 1024 px
constexpr double kDesignedClientHeight = 10680.0;  // 712 px

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct LayoutItem {
    std::string name;
    std::string parent;  // container's objectName; "frmMain" for the form itself
    TwipRect rect;       // in twips of the container
};

class MainLayout {
public:
    // Every control, containers before their contents.
    const std::vector<LayoutItem>& items() const { return items_; }
    bool contains(std::string_view name) const;
    // Throws std::out_of_range for an unknown name.
    const LayoutItem& item(std::string_view name) const;
    const TwipRect& rect(std::string_view name) const { return item(name).rect; }
    // The rectangle in twips of the form's client area (offsets of the containers added).
    TwipRect absolute(std::string_view name) const;

    // Used while building.
    LayoutItem& edit(std::string_view name);
    void add(LayoutItem item);

private:
    std::vector<LayoutItem> items_;
    std::map<std::string, std::size_t, std::less<>> index_;
};

// The designed places and sizes, before any rule.
MainLayout designedMainLayout();

// WritefrmInput1's rules applied in order for a client area of the given size.
MainLayout layoutMainWindow(double clientWidthTwips, double clientHeightTwips);

// Twips <-> pixels at `dpi` dots per inch: pixels = twips * dpi / 1440.
double twipsToPixels(double twips, double dpi);
double pixelsToTwips(double pixels, double dpi);
// Edges are rounded separately, so neighbours that touch in twips touch in pixels.
PixelRect toPixels(const TwipRect& r, double dpiX, double dpiY);

// The picture panels that carry drawings: Pic_dim, Pic_kcy, Pic_kcz, Pic_vipping,
// Pic_main_vip, Pic_codesjekk.
const std::vector<std::string>& mainWindowPictureNames();

}  // namespace stavrex
