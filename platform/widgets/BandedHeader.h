#pragma once

#include <QHeaderView>
#include <QList>

namespace widgets {

// Column captions grouped under bands: each band spans the sections placed under it (and
// those of the bands under it), one row of bands above another, the captions in the bottom
// row. A section under no band spans the whole height. Bands are set up once:
//
//     auto* header = new widgets::BandedHeader(ui->gridPrezzi);
//     ui->gridPrezzi->setHorizontalHeader(header);
//     const int stay = header->addBand("Pernottamento");
//     const int suites = header->addBand("Suites", stay);
//     header->setSectionBand(0, suites);
//     header->setSectionBand(1, suites);
class BandedHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit BandedHeader(QWidget* parent = nullptr);

    // A band under another one (-1: in the top row); returns the band's number.
    int addBand(const QString& caption, int parentBand = -1);
    void setSectionBand(int logicalIndex, int band);
    QString bandCaption(int band) const { return bands_.value(band).caption; }
    // The band a section lies directly under, -1 for none.
    int sectionBand(int logicalIndex) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    struct Band {
        QString caption;
        int parent = -1;
        int level = 0;
    };

    int rowHeight() const;
    int levels() const;
    // Whether the section lies under the band, directly or through bands under it.
    bool isUnder(int logicalIndex, int band) const;
    void paintBand(QPainter* painter, int band) const;

    QList<Band> bands_;
    QList<int> sectionBands_;
};

} // namespace widgets
