/*
 * Builds one command line for the fiscal printer from a range of folios or dates and sends it over
 * the shared serial port. The radio buttons decide which pair of fields is enabled and which range
 * kind btOkClick sends. Field texts are normalised on leaving them, then reduced to digits and
 * padded when the command is composed. FallaImpFiscal carries the outcome out of EmiteHistoricoZ,
 * and the dialog stays open after sending.
 */
#include "payment/tfhistoricoz.h"

#include "core/fiscal.h"
#include "core/globales.h"
#include "core/impresion.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/puertos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QVBoxLayout>

namespace tfhistoricoz_detail {

// A date field as YYMMDD.
QString AnoMesDia(QLineEdit* campo)
{
    // The text is normalised before parsing, so a date typed just now is read in the same form as
    // one already left. 5 March 2024 gives "240305"; an invalid date gives an empty text.
    const QDate fecha = LeeFechaCorta(ValidaFecha(campo->text()));
    return fecha.toString(QStringLiteral("yyMMdd"));
}

}  // namespace tfhistoricoz_detail

QString ComandoHistoricoZ(const QString& detalle, const QString& tipo, const QString& inicio, const QString& fin)
{
    // The range kind goes before the detail flag, the reverse of the parameter order. Detail "0",
    // kind "1", folios 12 and 345 give 371, 1, 0, 000012, 000345, that is "37110000012000345".
    // ExtraeDigitos drops separators so that they do not take up padded positions.
    return QStringLiteral("371") + tipo + detalle + RellenaCeros(ExtraeDigitos(inicio), 6) +
           RellenaCeros(ExtraeDigitos(fin), 6);
}

void EmiteHistoricoZ(const QString& detalle, const QString& tipo, const QString& inicio, const QString& fin)
{
    const QString comando = ComandoHistoricoZ(detalle, tipo, inicio, fin);
    QSerialPort& com = PuertoComCompartido();
    // The port object is shared with other code, so it is closed first and then opened with this
    // printer's port and speed.
    if (com.isOpen())
        com.close();
    // Cleared before the attempt, so that a failure left by an earlier command is not taken for
    // this one.
    FallaImpFiscal = 0;
    try {
        // A port that does not open throws the same type the handler below catches, so it is
        // shown, logged and flagged in one place.
        if (!AbrePuertoSerie(com, ImpBolPto, 19200))
            throw EInOutError(TextoPuertoFallido(ImpBolPto) + QStringLiteral(" ") + com.errorString());
        EjecutaComandoFiscal(comando);
    } catch (const EInOutError& e) {
        const QString texto = QString::fromStdString(e.what());
        Mensajes::Error(texto);
        RegistraError(QStringLiteral("Comando fiscal ") + comando + QStringLiteral(": ") + texto);
        FallaImpFiscal = 1;
    }
    // Reached after success and after a caught error alike, leaving the shared port free for its
    // next user.
    com.close();
}

TFHistoricoZ::TFHistoricoZ(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FHistoricoZ"));
    setWindowTitle(QStringLiteral("Reporte Historico de Z"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    rbFolio = new QRadioButton(QStringLiteral("Emitir por Folio"), this);
    rbFolio->setObjectName(QStringLiteral("rbFolio"));
    RadioButton2 = new QRadioButton(QStringLiteral("Emitir por Fecha"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    const auto campo = [this](const char* nombre, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(largo);
        return e;
    };
    LbIni = new QLabel(QStringLiteral("Folio Inicial: "), this);
    LbFin = new QLabel(QStringLiteral("Folio Final:"), this);
    // Six characters match the width to which the command pads each end of the range.
    EdIni = campo("EdIni", 6);
    EdFin = campo("EdFin", 6);
    LbFeci = new QLabel(QStringLiteral("Fecha Inicial: "), this);
    LbFecF = new QLabel(QStringLiteral("Fecha Final:"), this);
    EdFeci = campo("EdFeci", 10);
    EdFecF = campo("EdFecF", 10);
    g->addWidget(rbFolio, 0, 0, 1, 2);
    g->addWidget(LbIni, 1, 0);
    g->addWidget(EdIni, 1, 1);
    g->addWidget(LbFin, 2, 0);
    g->addWidget(EdFin, 2, 1);
    g->addWidget(RadioButton2, 0, 2, 1, 2);
    g->addWidget(LbFeci, 1, 2);
    g->addWidget(EdFeci, 1, 3);
    g->addWidget(LbFecF, 2, 2);
    g->addWidget(EdFecF, 2, 3);
    raiz->addLayout(g);
    ChDetalle = new QCheckBox(QStringLiteral("Detalle de Ventas diarias"), this);
    ChDetalle->setObjectName(QStringLiteral("ChDetalle"));
    raiz->addWidget(ChDetalle);
    auto* botones = new QHBoxLayout;
    btOk = new QPushButton(QStringLiteral("Ok."), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btSalir = new QPushButton(QStringLiteral("Abandona"), this);
    btSalir->setObjectName(QStringLiteral("btSalir"));
    botones->addStretch();
    for (QPushButton* b : {btOk, btSalir}) {
        // Without this, Enter in a field could press a button and send the command before the
        // entry was finished.
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);

    AlPulsar(rbFolio, this, &TFHistoricoZ::rbFolioClick);
    AlPulsar(RadioButton2, this, &TFHistoricoZ::RadioButton2Click);
    AlPulsar(btOk, this, &TFHistoricoZ::btOkClick);
    AlPulsar(btSalir, this, &TFHistoricoZ::btSalirClick);
    // editingFinished comes with Enter and with loss of focus. The handler is captured as h = h
    // because a structured binding cannot be captured plainly before C++20.
    for (auto [e, h] : {std::pair{EdIni, &TFHistoricoZ::EdIniExit}, {EdFin, &TFHistoricoZ::EdFinExit},
                        {EdFeci, &TFHistoricoZ::EdFeciExit}, {EdFecF, &TFHistoricoZ::EdFecFExit}})
        connect(e, &QLineEdit::editingFinished, this, [this, h = h] { EjecutaProtegido([this, h] { (this->*h)(); }); });

    // FormCreate
    EdIni->setText(QStringLiteral("0"));
    EdFin->setText(QStringLiteral("0"));
    const QString hoy = EscribeFechaCorta(RelojVenta::Hoy());
    EdFeci->setText(hoy);
    EdFecF->setText(hoy);
    rbFolio->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called by hand to disable the date
    // fields at the start.
    rbFolioClick();
}

void TFHistoricoZ::rbFolioClick()
{
    // The list type is spelled out because labels and edits are different pointer types and a
    // plain braced list would not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{LbIni, LbFin, EdIni, EdFin})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{LbFeci, LbFecF, EdFeci, EdFecF})
        w->setEnabled(false);
}

void TFHistoricoZ::RadioButton2Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{LbIni, LbFin, EdIni, EdFin})
        w->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{LbFeci, LbFecF, EdFeci, EdFecF})
        w->setEnabled(true);
}

// Non-digits are dropped before formatting, so pasted text such as "12a" becomes 12.
void TFHistoricoZ::EdIniExit() { EdIni->setText(FormateaNumero(ExtraeDigitos(EdIni->text()), 0)); }
void TFHistoricoZ::EdFinExit() { EdFin->setText(FormateaNumero(ExtraeDigitos(EdFin->text()), 0)); }
void TFHistoricoZ::EdFeciExit() { EdFeci->setText(ValidaFecha(EdFeci->text())); }
void TFHistoricoZ::EdFecFExit() { EdFecF->setText(ValidaFecha(EdFecF->text())); }

void TFHistoricoZ::btOkClick()
{
    using namespace tfhistoricoz_detail;
    const QString detalle = ChDetalle->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (rbFolio->isChecked()) {
        // Both ends are normalised again here, so the command does not depend on the focus having
        // left the last field.
        EdIniExit();
        EdFinExit();
        EmiteHistoricoZ(detalle, QStringLiteral("1"), EdIni->text(), EdFin->text());
        return;
    }
    // The dates stay on screen as dates, so the report can be asked again.
    EmiteHistoricoZ(detalle, QStringLiteral("2"), AnoMesDia(EdFeci), AnoMesDia(EdFecF));
}

void TFHistoricoZ::btSalirClick()
{
    reject();
}
