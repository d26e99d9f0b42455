/*
 * Edits the facility row in a dialog bound to tblStruttura. The constructor binds each line edit
 * and the type combo to a column, then puts the table into edit mode. The apply action calls the
 * RecordDialog base's save and the cancel action rejects. The destructor discards whatever was not
 * saved.
 */
#include "ui/FOwnerForm.h"

#include "data/DMSQL.h"
#include "ui/DMResources.h"
#include "ui_FOwnerForm.h"
#include "widgets/ButtonAction.h"

#include <QScreen>

TOwnerForm::TOwnerForm(QWidget* parent)
    : RecordDialog(DesktopSQLModule->tblStruttura, parent)
    , ui(std::make_unique<Ui::TOwnerForm>())
    , alDialog(this)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(widgets::windowFont());
    ui->acApply->setIcon(ilDialogs().icon(1));
    ui->acCancel->setIcon(ilDialogs().icon(0));
    widgets::bindButtonToAction(ui->btApply, ui->acApply);
    widgets::bindButtonToAction(ui->btCancel, ui->acCancel);
    alDialog.addAction(ui->acApply, [this] { save(); });
    alDialog.addAction(ui->acCancel, [this] { reject(); });

    db::Table& facility = DesktopSQLModule->tblStruttura;
    dscStruttura.setDataSet(&facility);
    // Each edit is paired with its column; the password edit writes Pwd, the value the receipts
    // search sends with Codice.
    const std::pair<widgets::BoundLineEdit*, const char*> edits[] = {
        {ui->edCodice, "Codice"},
        {ui->edDenominazione, "Denominazione"},
        {ui->edIndirizzo, "Indirizzo"},
        {ui->edLuogo, "Luogo"},
        {ui->edTelefono, "Telefono"},
        {ui->edFax, "Fax"},
        {ui->edEmail, "Email"},
        {ui->edPassword, "Pwd"},
        {ui->edCircoscrizione, "Circoscrizione"},
        {ui->edCodComune, "Comune"},
        {ui->edStelle, "Stelle"},
        {ui->edWebPage, "PAGINA_WEB"},
    };
    for (const auto& [edit, column] : edits)
        edit->bind(dscStruttura, QLatin1String(column));
    ui->cbTipologia->bind(dscStruttura, QStringLiteral("TipologiaID"));
    // The combo stores a facility type's ID and shows that type's Tipo text.
    ui->cbTipologia->setList(DesktopSQLModule->tblTipoStruttura, QStringLiteral("ID"), QStringLiteral("Tipo"));

    // Editing starts in the constructor, before the dialog shows, so every change the user makes
    // lands in the row being edited.
    facility.edit();
    adjustSize();
    move(screen()->availableGeometry().center() - rect().center());
}

TOwnerForm::~TOwnerForm()
{
    discardChanges();
}
