/*
 * Builds the list page's grid on tblOspite through the page's own data source. The grid gets a
 * year column first, then one column per entry of a table of object name, field and caption. It
 * then sets the filter row's prompt, the text shown with no rows, and grid mode.
 */
#include "ui/pages/ListPage.h"

#include "data/DMSQL.h"
#include "ui_ListPage.h"

TListPage::TListPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TListPage>())
{
    ui->setupUi(this);
    // The source gets its data set before the grid is bound to it.
    dscOspite.setDataSet(&DesktopSQLModule->tblOspite);
    widgets::DataGrid& grid = *ui->grGuestDefaultView;
    grid.setDataSource(dscOspite);
    // The year column is the only one made without filtering.
    grid.addColumn("grGuestColAnno", "Anno", "Anno").setFilterable(false);
    struct Column {
        const char* name;
        const char* field;
        QString caption;
    };
    const Column columns[] = {
        {"grGuestColNumScheda", "NumeroScheda", "Num. scheda"},
        {"grGuestColProgScheda", "ProgressivoScheda", "Prog. scheda"},
        {"grGuestColDataArrivo", "DataArrivo", "Data arrivo"},
        {"grGuestColDataPartenza", "DataPartenza", "Data partenza"},
        {"grGuestColCognome", "Cognome", "Cognome"},
        {"grGuestColNome", "Nome", "Nome"},
        {"grGuestColSesso", "Sesso", "Sesso"},
        {"grGuestColDataNascita", "NascitaData", "Data nascita"},
        {"grGuestColDocNumero", "DocumentoNumero", "Num. documento"},
        {"grGuestColCamera", "Camera", "N.Camera"},
        {"grGuestColDataInserimento", "TSInserimento", "Data inserimento"},
        {"grGuestColDataInvioQuestura", "TSInvioQuestura", "Data esportazione file Questura"},
        {"grGuestColDataInvioProvincia", "TSInvioProvincia", "Data invio Provincia"},
    };
    // The array's order is the columns' order after the year. QLatin1String needs these names as
    // Latin-1 literals.
    for (const Column& column : columns)
        grid.addColumn(QLatin1String(column.name), QLatin1String(column.field), column.caption);
    grid.setFilterRow(QStringLiteral("Fai clic qui per applicare un filtro"));
    grid.setEmptyText(QStringLiteral("< Nessun elemento da visualizzare >"));
    grid.setGridMode(true);
}

TListPage::~TListPage() = default;
