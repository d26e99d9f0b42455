#pragma once

#include <QFont>
#include <QIcon>
#include <QString>
#include <initializer_list>
#include <map>
#include <utility>

namespace widgets {

// Sets the look once at start-up, before any window: the Breeze icon theme when installed,
// the design's fonts mapped to their stand-ins, hints after one second, "*" for each
// character of a password, lists that drop down under their box.
void applyLook();

// The design font of the windows: "Segoe UI", 8 points.
QFont windowFont();

// An image by its icon-theme name: the theme's when it has one, else the picture of that
// name compiled into the program.
QIcon themeIcon(const QString& name);

// A window design's image list: each image index mapped to an icon-theme name.
//
//     const widgets::ImageList ilDialogs{{0, "dialog-cancel"}, {1, "document-save"}};
//     ui->acApply->setIcon(ilDialogs.icon(1));
class ImageList {
public:
    ImageList(std::initializer_list<std::pair<const int, QString>> names);

    QString iconName(int index) const;
    // An empty icon for an index the list lacks.
    QIcon icon(int index) const;

private:
    std::map<int, QString> names_;
};

} // namespace widgets
