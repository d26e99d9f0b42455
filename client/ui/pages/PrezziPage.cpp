/*
 * Shows and stores the single row of tblPrezzi. A two-row standard item model in a banded grid
 * holds the room prices: each cell maps to a field named from its band's prefix, its row (bathroom
 * or not) and its column (min or max). Separate editors hold the meal prices, the breakfast flag
 * and the extra-bed increases. LoadPrezzi copies the row into all of these, and SavePrezzi writes
 * them back and posts. Both toolbar buttons run their work through widgets::runGuarded.
 */
#include "ui/pages/PrezziPage.h"

#include "data/DMSQL.h"
#include "ui/DMResources.h"
#include "ui/UUI.h"
#include "ui_PrezziPage.h"
#include "widgets/BandedHeader.h"
#include "widgets/CurrencyDelegate.h"
#include "widgets/DecimalKeyFilter.h"
#include "widgets/Failure.h"

#include <QLocale>
#include <QScrollBar>
#include <QStandardItemModel>
#include <iterator>

namespace {

// A pair of columns "Min" and "Max" of the price grid and the price columns behind them.
struct PriceBand {
    // The band's caption in the header's second level.
    const char* caption;
    // The start of the field names of the band's four cells.
    const char* prefix;
    // Set for bands under "Pensione"; the others go under "Pernottamento".
    bool board;
    // Holds what is typed as text; the column converts it when the row is stored.
    bool textHeld = false;
};

// Only "Junior Suites" holds text.
const PriceBand priceBands[] = {
    {"Suites", "SUITES", false},   {"Junior Suites", "J_SUITES", false, true},
    {"Doppie", "DOPPIE", false},   {"Doppie uso Singolo", "DSINGOLE", false},
    {"Singole", "SINGOLE", false}, {"Appartamenti", "APPART", false},
    {"Mezza", "PENS_MEZZA", true}, {"Completa", "PENS_COMPL", true},
};
// Two columns per band: 8 bands give 16.
constexpr int priceColumns = 2 * std::size(priceBands);

// Row 0 holds the rooms with a bathroom, row 1 those without.
QString PriceColumn(int row, int column)
{
    // Row 1, column 3: band 1 ("J_SUITES"), "_NB_", and odd gives "MAX", so "J_SUITES_NB_MAX".
    return QLatin1String(priceBands[column / 2].prefix) + QLatin1String(row == 0 ? "_CB_" : "_NB_") +
           QLatin1String(column % 2 == 0 ? "MIN" : "MAX");
}

bool IsTextHeld(int column)
{
    return priceBands[column / 2].textHeld;
}

db::Field& PriceField(const QString& name)
{
    return DesktopSQLModule->tblPrezzi.fieldByName(name);
}

// The extra-bed increases are typed with the regional decimal separator.
QString IncreaseText(const db::Field& field)
{
    // With a comma separator, the text "12.5" shows as "12,5"; a null field gives empty text.
    return field.isNull() ? QString() : field.text().replace(u'.', QLocale().decimalPoint());
}

QVariant IncreaseValue(const QString& text)
{
    const QString number = text.trimmed();
    // "12,5" becomes "12.5"; blank text gives a null variant, which clears the field.
    return number.isEmpty() ? QVariant()
                            : QVariant(QString(number).replace(QLocale().decimalPoint(), QStringLiteral(".")));
}

} // namespace

TPrezziPage::TPrezziPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TPrezziPage>())
    , gridPrezzi(new QStandardItemModel(2, priceColumns, this))
{
    ui->setupUi(this);
    ui->BtnSalvaPrezzi->setIcon(ilMainActions().icon(13));
    ui->ToolButton1->setIcon(ilMainActions().icon(14));
    connect(ui->BtnSalvaPrezzi, &QToolButton::clicked, this, [this] { widgets::runGuarded([this] { SavePrezzi(); }); });
    connect(ui->ToolButton1, &QToolButton::clicked, this,
            [this] { widgets::runGuarded([this] { ToolButton1Click(); }); });
    auto* decimalKeys = new widgets::DecimalKeyFilter(this);
    for (QLineEdit* increase : {ui->EdAumLettoDoppia, ui->EdAumLettoSingola, ui->EdAumLettoAppart})
        increase->installEventFilter(decimalKeys);
    BuildPriceGrid();
}

TPrezziPage::~TPrezziPage() = default;

void TPrezziPage::BuildPriceGrid()
{
    widgets::GridView& grid = *ui->gridPrezziBandedTableView1;
    // The banded header goes in before the model, so it gets the model's columns.
    auto* header = new widgets::BandedHeader(&grid);
    grid.setHorizontalHeader(header);
    grid.setModel(gridPrezzi);
    gridPrezzi->setVerticalHeaderLabels({QStringLiteral("Con Bagno"), QStringLiteral("No Bagno")});
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.setItemDelegate(new widgets::CurrencyDelegate(&grid));
    auto* textHeld = new widgets::CurrencyDelegate(&grid, true);

    const int stay = header->addBand(QStringLiteral("Pernottamento"));
    const int board = header->addBand(QStringLiteral("Pensione"));
    // The band and width set at an even column carry over to the odd column after it.
    int band = -1;
    int width = 0;
    for (int column = 0; column < priceColumns; ++column) {
        const PriceBand& price = priceBands[column / 2];
        if (column % 2 == 0) {
            const QString caption = QString::fromLatin1(price.caption);
            // Each room type is a second-level band under one of the two tops.
            band = header->addBand(caption, price.board ? board : stay);
            // Wide enough for an amount, and the pair for its band's caption.
            width = std::max(52, (header->fontMetrics().horizontalAdvance(caption) + 17) / 2);
        }
        header->setSectionBand(column, band);
        gridPrezzi->setHeaderData(column, Qt::Horizontal,
                                  column % 2 == 0 ? QStringLiteral("Min") : QStringLiteral("Max"));
        header->resizeSection(column, width);
        // Only the "Junior Suites" columns, 2 and 3, get the text delegate.
        if (IsTextHeld(column))
            grid.setItemDelegateForColumn(column, textHeld);
    }
    // Fits the header, exactly two rows, the horizontal scrollbar and the frame, so no vertical
    // scrolling is needed.
    grid.setFixedHeight(header->sizeHint().height() + 2 * grid.verticalHeader()->defaultSectionSize() +
                        grid.horizontalScrollBar()->sizeHint().height() + 2 * grid.frameWidth());
}

void TPrezziPage::LoadPrezzi()
{
    db::Table& prezzi = DesktopSQLModule->tblPrezzi;
    prezzi.open();
    // The page always works on a single row, added as ID 1 only when the table is empty.
    if (prezzi.isEmpty()) {
        prezzi.append();
        prezzi.fieldByName(QStringLiteral("ID")).setInt(1);
        prezzi.post();
    }
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < priceColumns; ++column) {
            const db::Field& field = PriceField(PriceColumn(row, column));
            // Text-held cells show '.' as ',', a fixed comma, unlike the increases, which use the
            // locale's separator.
            const QVariant value =
                IsTextHeld(column) && !field.isNull() ? QVariant(field.text().replace(u'.', u',')) : field.value();
            gridPrezzi->setData(gridPrezzi->index(row, column), value);
        }
    }
    ui->EdPrezzoPranzo->setAmount(PriceField(QStringLiteral("IMP_PRANZO")).value());
    ui->EdPrezzoCena->setAmount(PriceField(QStringLiteral("IMP_CENA")).value());
    ui->EdPrezzoColaz->setAmount(PriceField(QStringLiteral("IMP_PRIMACOLAZ")).value());
    // Only the text "1" counts as breakfast included.
    ui->cbxColazInclusa->setChecked(PriceField(QStringLiteral("COLAZIONE_INCLUSA")).text() == QLatin1String("1"));
    ui->EdAumLettoDoppia->setText(IncreaseText(PriceField(QStringLiteral("AP_LETTO_AGG_DOPPIA"))));
    ui->EdAumLettoSingola->setText(IncreaseText(PriceField(QStringLiteral("AP_LETTO_AGG_SINGOLA"))));
    ui->EdAumLettoAppart->setText(IncreaseText(PriceField(QStringLiteral("AP_LETTO_AGG_APPART"))));
}

void TPrezziPage::SavePrezzi()
{
    // The toolbar takes no focus: a cell still being typed has not been handed on yet.
    ui->gridPrezziBandedTableView1->commitCellEditor();
    // If a later setValue throws, the row stays in edit with the values written so far.
    DesktopSQLModule->tblPrezzi.edit();
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < priceColumns; ++column) {
            const QVariant cell = gridPrezzi->index(row, column).data();
            PriceField(PriceColumn(row, column))
                .setValue(IsTextHeld(column) ? widgets::typedAmount(cell.toString()) : cell);
        }
    }
    PriceField(QStringLiteral("IMP_PRANZO")).setValue(ui->EdPrezzoPranzo->amount());
    PriceField(QStringLiteral("IMP_CENA")).setValue(ui->EdPrezzoCena->amount());
    PriceField(QStringLiteral("IMP_PRIMACOLAZ")).setValue(ui->EdPrezzoColaz->amount());
    PriceField(QStringLiteral("COLAZIONE_INCLUSA"))
        .setText(ui->cbxColazInclusa->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    PriceField(QStringLiteral("AP_LETTO_AGG_DOPPIA")).setValue(IncreaseValue(ui->EdAumLettoDoppia->text()));
    PriceField(QStringLiteral("AP_LETTO_AGG_SINGOLA")).setValue(IncreaseValue(ui->EdAumLettoSingola->text()));
    PriceField(QStringLiteral("AP_LETTO_AGG_APPART")).setValue(IncreaseValue(ui->EdAumLettoAppart->text()));
    DesktopSQLModule->tblPrezzi.post();
}

void TPrezziPage::ToolButton1Click()
{
    DesktopSQLModule->PrezziSendProvincia();
    // Shown only after the send returns.
    ShowInformation(DesktopMessages::Processed);
}
