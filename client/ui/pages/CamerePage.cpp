/*
 * The rooms page over the module's rooms table. Its grid columns come from roomColumns in table
 * order, and each button and the row double-click run their command inside widgets::runGuarded.
 * New, edit and copy each open a fresh TFrmEditCamera through ShowRoomDialog. Delete asks before
 * removing the current row, and send hands the rooms to the module before reporting them
 * processed.
 */
#include "ui/pages/CamerePage.h"

#include "data/DMSQL.h"
#include "ui/DMResources.h"
#include "ui/FEditCamera.h"
#include "ui/UUI.h"
#include "ui_CamerePage.h"
#include "widgets/Failure.h"

#include <QToolButton>

namespace {

// The kind picks a column's width in widthOf and its editor in DeclareColumns: check box,
// currency, a room-type list, or plain text and numbers.
enum class Kind { Text, Number, Flag, Money, RoomType };

// One grid column: its table field, its header text, its kind, and whether it starts hidden, which
// is false unless given.
struct RoomColumn {
    const char* field;
    const char* caption;
    Kind kind;
    bool hidden = false;
};

// The grid's columns in their order.
const RoomColumn roomColumns[] = {
    {"ID", "ID", Kind::Number, true},
    {"PIANO", "Piano", Kind::Text},
    {"CAMERA_N", "N° Camera", Kind::Text},
    {"CAMERA_TIPO", "Tipo", Kind::RoomType},
    {"N_POSTI_LETTO", "N° Posti Letto", Kind::Number},
    {"N_POSTI_LETTO_AGG", "N° Posti Letto Agg.", Kind::Number},
    {"VANO_SOGGIORNO", "Vano Soggiorno", Kind::Flag},
    {"N_LETTI_VANO_SOGGIORNO", "N° Letti vano soggiorno", Kind::Number},
    {"BAGNO_PRIV_COMPL", "Bagno Priv. Compl.", Kind::Flag},
    {"PREZZO_MIN", "Prezzo Min", Kind::Money},
    {"PREZZO_MAX", "Prezzo Max", Kind::Money},
    {"ARIA_CONDIZIONATA", "Aria Condizionata", Kind::Flag},
    {"ASCIUGACAPELLI", "Asciugacapelli", Kind::Flag},
    {"CASSETTA_DI_SICUREZZA", "Cassetta di sicurezza", Kind::Flag},
    {"FRIGO_BAR", "Frigo Bar", Kind::Flag},
    {"INSONORIZZAZIONE", "Insonorizzazione", Kind::Flag},
    {"PRESA_PC", "Presa PC", Kind::Flag},
    {"RADIO_FILODIFF", "Radio/Filodiff.", Kind::Flag},
    {"RISCALDAMENTO", "Riscaldamento", Kind::Flag},
    {"SERVIZI_WIFI", "WiFi", Kind::Flag, true},
    {"TELEFONO_CHIAMATA_DIR", "Tel.Diretto", Kind::Flag},
    {"TELEFONO_NO_ESTERNO", "Tel. No Esterno", Kind::Flag},
    {"TELEVISORE", "Televisore", Kind::Flag},
    {"VASCA_IDROMASSAGGIO", "Vasca Idromassaggio", Kind::Flag},
    {"TIPO_UNITA_ABIT", "Tipo Unità Abit.", Kind::Text, true},
    {"INDIRIZZO", "Indirizzo", Kind::Text, true},
    {"N_CAMERE_PERNOTTAMENTO", "N° Camere Peronottam.", Kind::Number, true},
    {"CUCINA_VANO_SEPARATO", "Cucina vano separato", Kind::Flag, true},
    {"ANGOLO_COTTURA", "Angolo cottura", Kind::Flag, true},
    {"PREZZO_GIORNO_MIN", "Prezzo giorno Min", Kind::Money, true},
    {"PREZZO_GIORNO_MAX", "Prezzo giorno Max", Kind::Money, true},
    {"PREZZO_SETTIM_MIN", "Prezzo Settim. Min", Kind::Money, true},
    {"PREZZO_SETTIM_MAX", "Prezzo Settim. Max", Kind::Money, true},
    {"PREZZO_MESE_MIN", "Prezzo Mese Min.", Kind::Money, true},
    {"PREZZO_MESE_MAX", "Prezzo Mese Max", Kind::Money, true},
    {"PARCHEGGIO_CUSTODITO", "Parcheggio custodito", Kind::Flag, true},
    {"PARCO_GIARDINO", "Parco/giardino", Kind::Flag, true},
    {"TELEFONO", "Telefono", Kind::Flag, true},
    {"CAMERE_PER_PERNOTTAMENTO", "Camere per pernott.", Kind::Number},
    {"CUCINA_SOGGIORNO_VANO_DIST", "cucina-soggiorno vano distinto", Kind::Flag},
    {"CUCINA_SOGGIORNO_VANO_PERNOT", "cucina-soggiorno vano pernott.", Kind::Flag},
    {"CUCINA_VANO_PERNOT", "Cucina vano pernott.", Kind::Flag},
    {"SALOTTO_PERMANENTE", "Salotto Permanente", Kind::Flag},
    {"SALOTTO_VANO_SEPARATO", "Salotto vano separato", Kind::Flag},
    {"PREZZO_MEZZA_PENSIONE", "Prezzo Mezza Pensione", Kind::Money},
    {"AUMENTO_PERC_LETTO_AGG", "Aumento % Letto Agg.", Kind::Money},
    {"PREZZO_PENSIONE_COMPLETA", "Prezzo Pensione Completa", Kind::Money},
    {"COLAZIONE_COMPRESA", "Colazione Compresa", Kind::Flag},
    {"COLAZIONE_IMPORTO", "Importo Colazione", Kind::Money},
};

// Columns whose footer shows a sum; the CAMERA_N column shows a row count instead.
const char* const summedColumns[] = {"N_POSTI_LETTO", "N_POSTI_LETTO_AGG", "N_LETTI_VANO_SOGGIORNO",
                                     "N_CAMERE_PERNOTTAMENTO"};

// Room type columns are 110 wide, flag columns 68, and all other columns 64.
int widthOf(Kind kind)
{
    switch (kind) {
    case Kind::RoomType:
        return 110;
    case Kind::Flag:
        return 68;
    default:
        return 64;
    }
}

// Each room command works in a dialog of its own, freed also when the command fails.
void ShowRoomDialog(const std::function<bool(TFrmEditCamera&)>& prepare)
{
    // When prepare returns false, exec is skipped and the dialog is never shown.
    TFrmEditCamera dialog;
    if (prepare(dialog))
        dialog.exec();
}

} // namespace

TCamerePage::TCamerePage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TCamerePage>())
{
    ui->setupUi(this);
    // Each button paired with the index of its image in the main action images.
    const std::pair<QToolButton*, int> images[] = {
        {ui->btnNewCam, 17}, {ui->btnEdCam, 18}, {ui->BtnCopyCam, 19}, {ui->btnDelCam, 20}, {ui->BtnInviaCamere, 14},
    };
    for (const auto& [button, image] : images)
        button->setIcon(ilMainActions().icon(image));

    // The source is pointed at the rooms table before the navigator and the grid are bound to it.
    dscCamere.setDataSet(&DesktopSQLModule->tblCamere);
    ui->cxDBNavigator1->setDataSource(dscCamere);
    DeclareColumns();

    // Turns a member command into a slot that calls it on page inside widgets::runGuarded; every
    // button and the double-click go through this wrapper.
    const auto guarded = [](void (TCamerePage::*command)(), TCamerePage* page) {
        return [command, page] { widgets::runGuarded([command, page] { (page->*command)(); }); };
    };
    connect(ui->btnNewCam, &QToolButton::clicked, this, guarded(&TCamerePage::btnNewCamClick, this));
    connect(ui->btnEdCam, &QToolButton::clicked, this, guarded(&TCamerePage::btnEdCamClick, this));
    connect(ui->BtnCopyCam, &QToolButton::clicked, this, guarded(&TCamerePage::BtnCopyCamClick, this));
    connect(ui->btnDelCam, &QToolButton::clicked, this, guarded(&TCamerePage::btnDelCamClick, this));
    connect(ui->BtnInviaCamere, &QToolButton::clicked, this, guarded(&TCamerePage::BtnInviaCamereClick, this));
    // A double-click on a row runs the same command as the edit button.
    connect(ui->cxGrid1DBTableView1, &widgets::DataGrid::rowDoubleClicked, this,
            guarded(&TCamerePage::btnEdCamClick, this));
}

TCamerePage::~TCamerePage() = default;

void TCamerePage::DeclareColumns()
{
    widgets::DataGrid& grid = *ui->cxGrid1DBTableView1;
    grid.setDataSource(dscCamere);
    grid.setCaptionLines(3);
    grid.setEditable(true);
    // Each column is named "col" plus its field, the name by which the summary lookups below find
    // it.
    grid.declareColumns([&grid] {
        for (const RoomColumn& room : roomColumns) {
            const QString field = QLatin1String(room.field);
            widgets::GridColumn& column =
                grid.addColumn(QStringLiteral("col") + field, field, QString::fromUtf8(room.caption));
            // Hidden columns still get their width, which applies once they are shown.
            column.setHidden(room.hidden).setWidth(widthOf(room.kind));
            if (room.kind == Kind::Flag)
                column.setCheckBox(true);
            else if (room.kind == Kind::Money)
                column.setCurrency(true);
            else if (room.kind == Kind::RoomType)
                column.setList(DesktopSQLModule->QryTipoCamere, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
        }
        // column is called with names built from fields in roomColumns; a name without a matching
        // field would give no column to set.
        grid.column(QStringLiteral("colCAMERA_N"))->setSummary(widgets::GridColumn::Summary::Count);
        for (const char* summed : summedColumns)
            grid.column(QStringLiteral("col") + QLatin1String(summed))->setSummary(widgets::GridColumn::Summary::Sum);
    });
}

void TCamerePage::SetInvioCamere(bool visible)
{
    ui->BtnInviaCamere->setVisible(visible);
}

void TCamerePage::btnNewCamClick()
{
    ShowRoomDialog([](TFrmEditCamera& dialog) {
        dialog.InsertNewRecord();
        return true;
    });
}

void TCamerePage::btnEdCamClick()
{
    ShowRoomDialog([](TFrmEditCamera& dialog) {
        dialog.EditRecord();
        return true;
    });
}

void TCamerePage::BtnCopyCamClick()
{
    ShowRoomDialog([](TFrmEditCamera& dialog) {
        // On an empty table there is no row to copy, so the dialog does not open.
        if (DesktopSQLModule->tblCamere.isEmpty())
            return false;
        dialog.InsertCopyRecord();
        return true;
    });
}

void TCamerePage::btnDelCamClick()
{
    db::Table& rooms = DesktopSQLModule->tblCamere;
    // On an empty table there is no current row, so nothing is asked.
    if (rooms.isEmpty())
        return;
    // The room number is read before asking, so the question names the row that deleteRow removes.
    const QString number = rooms.fieldByName(QStringLiteral("CAMERA_N")).text();
    if (AskConfirmation(DesktopMessages::DeleteRoom.arg(number)))
        rooms.deleteRow();
}

void TCamerePage::BtnInviaCamereClick()
{
    // The Processed message appears only if the send returns normally; an exception skips it.
    DesktopSQLModule->CamereSendProvincia();
    ShowInformation(DesktopMessages::Processed);
}
