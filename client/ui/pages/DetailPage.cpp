/*
 * The guest detail page over the module's guest table. It loads in-memory copies of the document,
 * issuer and nation lists, binds each editor and lookup box to a guest field, and fills the
 * toolbar with the actions of the TGuestCommands it creates. When the commands signal updated,
 * UpdateControls enables, shows and hides controls from the edit state and the current guest's
 * nations. When a card is added, focus moves to the accommodation type.
 */
#include "ui/pages/DetailPage.h"

#include "data/DMSQL.h"
#include "db/MemTableCopy.h"
#include "ui/DMResources.h"
#include "ui/pages/GuestCommands.h"
#include "ui_DetailPage.h"
#include "widgets/ClearButton.h"
#include "widgets/Look.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QToolButton>

namespace {

// Compared exactly, case included, against the nation name fields.
const QString italy = QStringLiteral("ITALIA");

// True when the named nation-name field of the current guest holds exactly ITALIA.
bool IsItaly(const db::DataSet& guests, const QString& nationNameField)
{
    return guests.fieldByName(nationNameField).text() == italy;
}

} // namespace

TDetailPage::TDetailPage(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TDetailPage>())
    , commands(new TGuestCommands(this))
{
    ui->setupUi(this);
    dscOspite.setDataSet(&DesktopSQLModule->tblOspite);
    // The copies are loaded before BindControls, which lists them in the lookup boxes.
    LoadLookupCopies();
    BindControls();
    BuildToolbar();
    ui->cbDocumentoEnte->view()->setMinimumWidth(300);
    ui->imNew->setPixmap(ilMainActions().icon(7).pixmap(16, 16));
    connect(commands, &TGuestCommands::updated, this, &TDetailPage::UpdateControls);
    connect(commands, &TGuestCommands::cardAdded, this, [this] { ui->cbTipoAlloggiamento->setFocus(); });
}

TDetailPage::~TDetailPage() = default;

void TDetailPage::LoadLookupCopies()
{
    // Loaded once: the lists stay as they were when the window was made.
    db::copyToMemTable(DesktopSQLModule->tblTipoDocumento, cdsTipoDocumento, {"SortOrder", "Descrizione"});
    // Each copy keeps only the named columns, in the order given.
    db::copyToMemTable(DesktopSQLModule->tblTipoEnte, cdsTipoEnte, {"SortOrder", "Tipo"});
    db::copyToMemTable(DesktopSQLModule->tblNazione, cdsNazione, {"SortOrder", "Nome"});
}

void TDetailPage::BindControls()
{
    TDesktopSQLModule& module = *DesktopSQLModule;
    // A list of the rows of a data set, standing for their key.
    const auto lookup = [this](widgets::BoundLookupBox* box, const char* column, db::DataSet& list, const char* key,
                               const char* shown) {
        // The box stores the list row's key field in the guest column and shows the shown field;
        // for the room box both are CAMERA_N, so the room number is shown and stored.
        box->bind(dscOspite, QLatin1String(column));
        box->setList(list, QLatin1String(key), QLatin1String(shown));
    };
    ui->edAnno->bind(dscOspite, "Anno");
    lookup(ui->cbTipoAlloggiamento, "TipoAlloggiamentoID", module.tblTipoAlloggiamento, "ID", "Nome");
    ui->edNumScheda->bind(dscOspite, "NumeroScheda");
    ui->edProgScheda->bind(dscOspite, "ProgressivoScheda");
    ui->edTotCamere->bind(dscOspite, "CAMERE_OCCUPATE");
    ui->dtDataArrivo->bind(dscOspite, "DataArrivo");
    ui->dtDataPartenza->bind(dscOspite, "DataPartenza");
    lookup(ui->cbCittadinanza, "CittadinanzaNazioneID", cdsNazione, "ID", "Nome");
    lookup(ui->DBLookupComboBox1, "Camera", module.tblCamere, "CAMERA_N", "CAMERA_N");
    ui->cbMezzoTrasporto->bind(dscOspite, "Mezzo");
    ui->cbMotivoViaggio->bind(dscOspite, "Motivo");
    ui->cxDBCheckBox1->bind(dscOspite, "TASSA_DI_SOGGIORNO");

    ui->edCognome->bind(dscOspite, "Cognome");
    ui->edNome->bind(dscOspite, "Nome");
    lookup(ui->cbSesso, "Sesso", module.cdsSesso, "Id", "Text");
    ui->dtDataNascita->bind(dscOspite, "NascitaData");
    lookup(ui->cbNascitaNazione, "NascitaNazioneID", cdsNazione, "ID", "Nome");
    lookup(ui->cbNascitaComune, "NascitaComuneID", module.tblComuneNascita, "ID", "Comune");
    ui->edNascitaProvincia->bind(dscOspite, "NascitaProvincia");

    lookup(ui->cbResidenzaNazione, "ResidenzaNazioneID", cdsNazione, "ID", "Nome");
    lookup(ui->cbResidenzaComune, "ResidenzaComuneID", module.tblComune, "ID", "Comune");
    ui->EdResidenzaComune->bind(dscOspite, "TEXT_COMUNE_RESIDENZA");
    ui->edResidenzaProvincia->bind(dscOspite, "ResidenzaProvincia");

    ui->edDocumentoNumero->bind(dscOspite, "DocumentoNumero");
    lookup(ui->cbDocumentoTipo, "DocumentoTipoID", cdsTipoDocumento, "ID", "Descrizione");
    lookup(ui->cbDocumentoEnte, "DocumentoTipoEnteID", cdsTipoEnte, "ID", "Tipo");
    lookup(ui->cbDocumentoNazione, "DocumentoNazioneID", cdsNazione, "ID", "Nome");
    lookup(ui->cbDocumentoComune, "DocumentoComuneID", module.tblComune, "ID", "Comune");

    // Each button empties its guest field through bindClearButton and gets the same small icon.
    const std::pair<QToolButton*, const char*> clearButtons[] = {
        {ui->bbCittadinanzaClear, "CittadinanzaNazioneID"},  {ui->btnCameraClear, "Camera"},
        {ui->bbNascitaNazioneClear, "NascitaNazioneID"},     {ui->bbNascitaComuneClear, "NascitaComuneID"},
        {ui->bbResidenzaNazioneClear, "ResidenzaNazioneID"}, {ui->bbResidenzaComuneClear, "ResidenzaComuneID"},
        {ui->bbDocumentoNumeroClear, "DocumentoNumero"},     {ui->bbDocumentoTipoClear, "DocumentoTipoID"},
        {ui->bbDocumentoEnteClear, "DocumentoTipoEnteID"},   {ui->bbDocumentoNazioneClear, "DocumentoNazioneID"},
        {ui->bbDocumentoComuneClear, "DocumentoComuneID"},
    };
    for (const auto& [button, column] : clearButtons) {
        button->setIcon(ilSmallActions().icon(2));
        widgets::bindClearButton(button, dscOspite, QLatin1String(column));
    }
}

void TDetailPage::BuildToolbar()
{
    TGuestCommands& guest = *commands;
    ui->tbrDetail->addActions(
        {guest.acDataNew, guest.acDataEdit, guest.acDataDelete, guest.acDataDuplicate, guest.acDataPrint});
    ui->tbrDetail->addSeparator();
    // The menu is parented to the page and the button to the toolbar, so both are freed with their
    // parents.
    auto* pmMark = new QMenu(this);
    pmMark->setObjectName(QStringLiteral("pmMark"));
    pmMark->addActions({guest.acDataMarkProvincia, guest.acDataMarkQuestura});
    auto* btMark = new QToolButton(ui->tbrDetail);
    btMark->setObjectName(QStringLiteral("btMark"));
    btMark->setText(QStringLiteral("Contrassegna"));
    btMark->setToolTip(QStringLiteral("Contrassegna"));
    btMark->setStatusTip(QStringLiteral("Contrassegna la scheda per il reinvio o l'esportazione"));
    btMark->setIcon(ilMainActions().icon(7));
    btMark->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the menu on any click, since the button has no action of its own.
    btMark->setPopupMode(QToolButton::InstantPopup);
    btMark->setMenu(pmMark);
    ui->tbrDetail->addWidget(btMark);
    ui->tbrDetail->addSeparator();
    ui->tbrDetail->addActions({guest.acDataSave, guest.acDataCancel});
    // Every command in sight on the page's width: the narrower face of the window font.
    QFont narrow = widgets::windowFont();
    narrow.setStretch(QFont::Condensed);
    narrow.setPointSizeF(7.5);
    ui->tbrDetail->setFont(narrow);
}

void TDetailPage::UpdateControls()
{
    const db::DataSet& guests = DesktopSQLModule->tblOspite;
    // Both values are read once, and every control below is set from them.
    const bool editing = TGuestCommands::Editing();
    const bool hasRow = !guests.isEmpty();
    // Only these eight clear buttons follow the edit state; the citizenship, room and birth-nation
    // clear buttons are not touched here.
    for (QToolButton* button :
         {ui->bbNascitaComuneClear, ui->bbResidenzaComuneClear, ui->bbResidenzaNazioneClear, ui->bbDocumentoNumeroClear,
          ui->bbDocumentoTipoClear, ui->bbDocumentoEnteClear, ui->bbDocumentoNazioneClear, ui->bbDocumentoComuneClear})
        button->setEnabled(editing);
    // A municipality list is enabled only when its nation is ITALIA; with no row all three are
    // disabled.
    ui->cbNascitaComune->setEnabled(hasRow && IsItaly(guests, QStringLiteral("NascitaNazioneNome")));
    ui->cbResidenzaComune->setEnabled(hasRow && IsItaly(guests, QStringLiteral("ResidenzaNazioneNome")));
    ui->cbDocumentoComune->setEnabled(hasRow && IsItaly(guests, QStringLiteral("DocumentoNazioneNome")));
    // The new-card image shows while the row lacks either send timestamp, and never with no row.
    ui->imNew->setVisible(hasRow && (guests.fieldByName(QStringLiteral("TSInvioProvincia")).isNull() ||
                                     guests.fieldByName(QStringLiteral("TSInvioQuestura")).isNull()));
    // With no row the list stays visible; for a residence outside ITALIA the free-text
    // municipality edit takes its place.
    const bool residenceList = !hasRow || IsItaly(guests, QStringLiteral("ResidenzaNazioneNome"));
    ui->cbResidenzaComune->setVisible(residenceList);
    ui->EdResidenzaComune->setVisible(!residenceList);
    // The arrival date is editable only while a new row is being inserted, not while an existing
    // row is edited.
    ui->dtDataArrivo->setEnabled(editing && guests.state() == db::DataSetState::Insert);
    const int type = guests.fieldByName(QStringLiteral("TipoAlloggiamentoID")).toInt();
    // The room count is editable while editing unless TipoAlloggiamentoID is 19 or 20.
    ui->edTotCamere->setEnabled(editing && type != 19 && type != 20);
}
