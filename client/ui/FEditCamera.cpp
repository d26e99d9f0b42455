/*
 * Implements the room dialog over the shared rooms table. The constructor binds every edit, the
 * type combo and every check box to a column through dscCamere. A caller creates the dialog, calls
 * one of the three start methods, then shows it. Each start method puts the table into insert or
 * edit state and sets started, which tells the destructor to discard whatever the dialog began.
 * Save runs inside widgets::runGuarded, and Annulla rejects.
 */
#include "ui/FEditCamera.h"

#include "data/DMSQL.h"
#include "ui/DMResources.h"
#include "ui_FEditCamera.h"
#include "widgets/Failure.h"

#include <QScreen>

TFrmEditCamera::TFrmEditCamera(QWidget* parent)
    : RecordDialog(DesktopSQLModule->tblCamere, parent)
    , ui(std::make_unique<Ui::TFrmEditCamera>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(widgets::windowFont());
    // In ilDialogs, index 1 is document-save and index 0 is dialog-cancel.
    ui->btnSalva->setIcon(ilDialogs().icon(1));
    ui->btnAnnulla->setIcon(ilDialogs().icon(0));
    // "Annulla" and Escape, like every other way of closing, discard the changes.
    connect(ui->btnSalva, &QPushButton::clicked, this, [this] { widgets::runGuarded([this] { save(); }); });
    connect(ui->btnAnnulla, &QPushButton::clicked, this, &TFrmEditCamera::reject);

    dscCamere.setDataSet(&DesktopSQLModule->tblCamere);
    dscCamere.setAutoEdit(true);
    const std::pair<widgets::BoundLineEdit*, const char*> edits[] = {
        {ui->DBEdit1, "PIANO"},
        {ui->DBEdit2, "CAMERA_N"},
        {ui->DBEdit3, "CAMERA_TIPO"},
        {ui->DBEdit4, "N_POSTI_LETTO"},
        {ui->DBEdit5, "N_POSTI_LETTO_AGG"},
        {ui->DBEdit6, "N_LETTI_VANO_SOGGIORNO"},
        {ui->DBEdit7, "PREZZO_MIN"},
        {ui->DBEdit8, "PREZZO_MAX"},
        {ui->DBEdit9, "CAMERE_PER_PERNOTTAMENTO"},
        {ui->DBEdit10, "PREZZO_MEZZA_PENSIONE"},
        {ui->DBEdit11, "AUMENTO_PERC_LETTO_AGG"},
        {ui->DBEdit12, "PREZZO_PENSIONE_COMPLETA"},
        {ui->DBEdit13, "COLAZIONE_IMPORTO"},
    };
    // Each edit shows and writes the named column of the current room row.
    for (const auto& [edit, column] : edits)
        edit->bind(dscCamere, QLatin1String(column));
    // CAMERA_TIPO is bound both here and to DBEdit3, so both widgets show and change the same
    // value.
    ui->cbTipologia->bind(dscCamere, QStringLiteral("CAMERA_TIPO"));
    // The combo takes its choices from QryTipoCamere.
    ui->cbTipologia->setList(DesktopSQLModule->QryTipoCamere, QStringLiteral("TIPO"), QStringLiteral("TIPO"));
    const std::pair<widgets::BoundCheckBox*, const char*> flags[] = {
        {ui->DBCheckBox1, "VANO_SOGGIORNO"},
        {ui->DBCheckBox2, "BAGNO_PRIV_COMPL"},
        {ui->DBCheckBox3, "ARIA_CONDIZIONATA"},
        {ui->DBCheckBox4, "ASCIUGACAPELLI"},
        {ui->DBCheckBox5, "CASSETTA_DI_SICUREZZA"},
        {ui->DBCheckBox6, "FRIGO_BAR"},
        {ui->DBCheckBox7, "INSONORIZZAZIONE"},
        {ui->DBCheckBox8, "PRESA_PC"},
        {ui->DBCheckBox9, "RADIO_FILODIFF"},
        {ui->DBCheckBox10, "SALOTTO_PERMANENTE"},
        {ui->DBCheckBox11, "TELEFONO_CHIAMATA_DIR"},
        {ui->DBCheckBox12, "TELEFONO_NO_ESTERNO"},
        {ui->DBCheckBox13, "TELEVISORE"},
        {ui->DBCheckBox14, "VASCA_IDROMASSAGGIO"},
        {ui->DBCheckBox15, "CUCINA_SOGGIORNO_VANO_DIST"},
        {ui->DBCheckBox16, "CUCINA_SOGGIORNO_VANO_PERNOT"},
        {ui->DBCheckBox17, "CUCINA_VANO_PERNOT"},
        {ui->DBCheckBox18, "SALOTTO_VANO_SEPARATO"},
        {ui->DBCheckBox19, "RISCALDAMENTO"},
        {ui->DBCheckBox20, "COLAZIONE_COMPRESA"},
    };
    for (const auto& [box, column] : flags)
        box->bind(dscCamere, QLatin1String(column));

    adjustSize();
    // The dialog is centred on the screen's free area, after adjustSize has set its final size.
    move(screen()->availableGeometry().center() - rect().center());
}

TFrmEditCamera::~TFrmEditCamera()
{
    // A command that failed before the dialog showed leaves no row of its own behind; a row
    // it did not start (one being edited in the grid) stays.
    if (started)
        discardChanges();
}

void TFrmEditCamera::InsertNewRecord()
{
    // started is set only after insert returns, so a failing insert leaves the destructor nothing
    // to discard.
    DesktopSQLModule->tblCamere.insert();
    started = true;
}

void TFrmEditCamera::EditRecord()
{
    // As with insert, a failing edit leaves started false.
    DesktopSQLModule->tblCamere.edit();
    started = true;
}

void TFrmEditCamera::InsertCopyRecord()
{
    db::Table& rooms = DesktopSQLModule->tblCamere;
    QList<std::pair<QString, QVariant>> values;
    // The values are read before any post or insert moves the current row. ID and every field
    // whose kind is not Data are left out, so the new row gets its own.
    for (const db::Field* field : rooms.fields()) {
        if (field->name() != QLatin1String("ID") && field->kind() == db::FieldKind::Data)
            values.append({field->name(), field->value()});
    }
    // When the table is in edit or insert state, that row is posted before the copy is inserted.
    if (rooms.state() == db::DataSetState::Edit || rooms.state() == db::DataSetState::Insert)
        rooms.post();
    rooms.insert();
    // started is set before the values are copied, so a failing setValue still leaves the new row
    // for the destructor to discard.
    started = true;
    for (const auto& [name, value] : values)
        rooms.fieldByName(name).setValue(value);
}
