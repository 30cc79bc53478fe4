// The tab "Opciones Fiscales" of the station screen: maintenance commands for
// the fiscal printer on the receipt-printer port, each sent through the fiscal
// protocol (framing, status reply with its time limit, error box and log).

#include "config/tfajustafechahora.h"
#include "config/tfajustahora.h"
#include "config/tfmntparamestacion.h"
#include "core/fiscal.h"
#include "core/globales.h"
#include "platform/formas.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The page is returned without a parent, so the caller must put it in the tab widget, which then
// owns it and its buttons. The button members must not be used before this has run.
QWidget* TFMntParamEstacion::CreaPestanaFiscal()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TabFiscal"));
    const auto boton = [w](const char* nombre, const char* texto) {
        // Captions are read as Latin-1, so they must stay plain ASCII: an accented letter saved as
        // UTF-8 would show as two characters.
        auto* b = new QPushButton(QString::fromLatin1(texto), w);
        b->setObjectName(QLatin1String(nombre));
        b->setMinimumSize(190, 36);
        return b;
    };
    BtGabeta = boton("BtGabeta", "Abrir Gabeta Dinero");
    BtFechaHora = boton("BtFechaHora", "Ajustar Fecha y Hora");
    BtHora = boton("BtHora", "Ajustar Hora");
    BtBoletaPrueba = boton("BtBoletaPrueba", "Boleta de Prueba");
    BtCierraBoleta = boton("BtCierraBoleta", "Cerrar Boleta");
    BtAbrePeriodo = boton("BtAbrePeriodo", "Abrir Periodo");
    BtTest = boton("BtTest", "TEST Impresora");
    BtInformeX = boton("BtInformeX", "Emitir Informe X");
    BtInformeZ = boton("BtInformeZ", "Emitir Informe Z");
    // These send nothing to the printer: offered, but not as if they did.
    for (QPushButton* b : {BtTest, BtInformeX, BtInformeZ})
        b->setEnabled(false);

    auto* nota = new QLabel(QStringLiteral("Comandos para la impresora fiscal conectada en el puerto de la "
                                           "impresora boletera."),
                            w);
    auto* g = new QGridLayout;
    QPushButton* const orden[] = {BtGabeta, BtFechaHora, BtHora, BtBoletaPrueba, BtCierraBoleta,
                                  BtAbrePeriodo, BtTest, BtInformeX, BtInformeZ};
    // Fills the grid column by column: i = 4, BtCierraBoleta, goes to row 4 % 3 = 1 and column 4 /
    // 3 = 1. The three disabled buttons, 6 to 8, thus share the last column. The 9 must match the
    // length of orden.
    for (int i = 0; i < 9; ++i)
        g->addWidget(orden[i], i % 3, i / 3);
    auto* l = new QVBoxLayout(w);
    l->addWidget(nota);
    l->addLayout(g);
    l->addStretch(1);

    AlPulsar(BtGabeta, this, &TFMntParamEstacion::BtGabetaClick);
    AlPulsar(BtFechaHora, this, &TFMntParamEstacion::BtFechaHoraClick);
    AlPulsar(BtHora, this, &TFMntParamEstacion::BtHoraClick);
    AlPulsar(BtBoletaPrueba, this, &TFMntParamEstacion::BtBoletaPruebaClick);
    AlPulsar(BtCierraBoleta, this, &TFMntParamEstacion::BtCierraBoletaClick);
    AlPulsar(BtAbrePeriodo, this, &TFMntParamEstacion::BtAbrePeriodoClick);
    return w;
}

// The commands run in list order inside EnPuertoFiscal. With limpiaFalla the failure flag is reset
// only after the last of them, since a command can set it.
void TFMntParamEstacion::EnviaFiscal(const QString& nombre, const QStringList& comandos, bool limpiaFalla)
{
    EnPuertoFiscal(nombre, [&comandos] {
        for (const QString& c : comandos)
            EjecutaComandoFiscal(c);
    });
    // A maintenance command leaves no error pending for the next receipt.
    if (limpiaFalla)
        FallaImpFiscal = 0;
}

void TFMntParamEstacion::BtGabetaClick() { AbreGabetaDinero(); }

void TFMntParamEstacion::BtFechaHoraClick()
{
    // Parametro1 is a global shared with the dialog. The "2" means nothing to send: it stands if
    // the dialog leaves it untouched, and it replaces any text left there by an earlier screen.
    Parametro1 = QStringLiteral("2");
    MuestraForma<TFAjustaFechaHora>();
    if (Parametro1 == QLatin1String("2"))
        return;
    const QString comando = QStringLiteral("44") + Parametro1;
    EnviaFiscal(comando, {comando}, true);
}

void TFMntParamEstacion::BtHoraClick()
{
    // Same exchange through Parametro1 as in BtFechaHoraClick; without this reset, a text left by
    // that dialog could go out behind the 33.
    Parametro1 = QStringLiteral("2");
    MuestraForma<TFAjustaHora>();
    if (Parametro1 == QLatin1String("2"))
        return;
    const QString comando = QStringLiteral("33") + Parametro1;
    EnviaFiscal(comando, {comando}, true);
}

void TFMntParamEstacion::BtCierraBoletaClick() { EnviaFiscal(QStringLiteral("98"), {QStringLiteral("98")}, true); }

void TFMntParamEstacion::BtAbrePeriodoClick() { AbrePeriodoFiscal(); }

QStringList TFMntParamEstacion::BoletaPrueba()
{
    // An article line: "13", two one-character fields, the bar code (13), the
    // quantity (6), the unit price (12), the line total (9), the description.
    const auto articulo = [](const char* barra, int cantidad, int precio, const char* nombre) {
        // Zero padding sets a minimum width and cuts nothing, so a number too large for its field
        // would shift the ones after it. The first article gives 000002, 000000000750 and
        // 000001500, from 2 x 750.
        return QStringLiteral("1311") + QLatin1String(barra) + QStringLiteral("%1").arg(cantidad, 6, 10, QChar(u'0')) +
               QStringLiteral("%1").arg(precio, 12, 10, QChar(u'0')) +
               QStringLiteral("%1").arg(cantidad * precio, 9, 10, QChar(u'0')) + QLatin1String(nombre);
    };
    // The amounts further down are fixed text and must follow the articles: 1500 + 850 + 500 =
    // 2850 in the 19 line, and less the 500 of the discount line, 2350 in the 20 line. Changing an
    // article's price or quantity means changing both.
    QStringList c;
    c << QStringLiteral("111") + QString(32, u' ');
    c << QStringLiteral("111CAJERO : ") + QStringLiteral("PRUEBA");
    c << QStringLiteral("12");
    c << articulo("7800000000011", 2, 750, "ARTICULO DE PRUEBA 1");
    c << articulo("7800000000028", 1, 850, "ARTICULO DE PRUEBA 2");
    c << articulo("7800000000035", 1, 500, "ARTICULO DE PRUEBA 3");
    c << QStringLiteral("190000002850");
    c << QStringLiteral("1711000000500DESCUENTOAAAAAAAAAAAAAAAAAAAAA");
    c << QStringLiteral("200000002350");
    c << QStringLiteral("2611010000003000DESCRIPCION ADICIONAL FP      ");
    c << QStringLiteral("271000000050");
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("111***   LINEA DE COMENTARIO PIE DE BOL.%1   ***").arg(i);
    c << QStringLiteral("99");
    return c;
}

void TFMntParamEstacion::BtBoletaPruebaClick()
{
    // Cleared first, so that a failure left by an earlier receipt is not taken for the printer's
    // answer to the status command.
    FallaImpFiscal = 0;
    EnPuertoFiscal(QStringLiteral("000"), [] {
        EjecutaComandoFiscal(QStringLiteral("000"));
        // A printer that reports trouble to the status gets no receipt.
        if (FallaImpFiscal != 0)
            return;
        for (const QString& c : BoletaPrueba())
            EjecutaComandoFiscal(c);
    });
}
