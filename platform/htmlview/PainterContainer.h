#pragma once

#include <litehtml/litehtml.h>

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace htmlview {

// What one drawing of the page paints on. While printing, form controls paint a picture of
// themselves in place of their editors, and object panels a picture of the panel.
struct DrawContext {
    QPainter* painter = nullptr;
    bool printing = false;
};

inline litehtml::uint_ptr toHdc(DrawContext& context)
{
    return reinterpret_cast<litehtml::uint_ptr>(&context);
}

inline DrawContext& fromHdc(litehtml::uint_ptr hdc)
{
    return *reinterpret_cast<DrawContext*>(hdc);
}

// A coordinate or length of the page as painting takes it. The engine's lengths come from the
// page's styles and may be huge; sums of them stop far beyond any page instead of overflowing.
inline int boundedCoordinate(qint64 value)
{
    constexpr qint64 limit = qint64(1) << 24;
    return static_cast<int>(std::clamp(value, -limit, limit));
}

// A box of the engine moved by (dx, dy), as a rectangle of bounded coordinates.
inline QRect boundedRect(const litehtml::position& pos, qint64 dx = 0, qint64 dy = 0)
{
    return QRect(boundedCoordinate(qint64(pos.x) + dx), boundedCoordinate(qint64(pos.y) + dy),
                 boundedCoordinate(std::max(pos.width, 0)), boundedCoordinate(std::max(pos.height, 0)));
}

// The page's font, colour and drawing requests of the layout engine, answered with Qt fonts and
// a QPainter. Pictures are not loaded: an image keeps the size that its attributes or style give.
class PainterContainer : public litehtml::document_container {
public:
    using ElementFactory =
        std::function<std::shared_ptr<litehtml::element>(const QString& tagName, const litehtml::string_map& attributes,
                                                         const std::shared_ptr<litehtml::document>& doc)>;

    // Font of text whose style names none.
    void setDefaultFontName(const QString& name) { defaultFontName_ = name.toUtf8(); }
    // Gives the elements of some tags; the engine makes the others.
    void setElementFactory(ElementFactory factory) { elementFactory_ = std::move(factory); }
    void setClientSize(const QSize& size) { clientSize_ = size; }

    // The Qt font behind a font handle of the engine.
    static const QFont& fontOf(litehtml::uint_ptr hFont);

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override { return defaultFontName_.constData(); }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Clip {
        litehtml::position box;
        bool validX;
        bool validY;
    };
    // Sets the painter's clip to the clips the engine has asked for; restores it when it ends.
    class ClipScope;

    QByteArray defaultFontName_ = QByteArrayLiteral("Times New Roman");
    ElementFactory elementFactory_;
    QSize clientSize_;
    std::vector<Clip> clips_;
};

} // namespace htmlview
