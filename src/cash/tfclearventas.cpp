/*
 * Deletes the closed sales and documents of one month or one year, and holds the dialog that asks
 * for the period. PurgaVentas collects the header keys of the period, deletes the lines of each
 * key and then its header, and last walks the period day by day for lines that have no header. One
 * transaction spans the four pairs of tables and is confirmed at the end. The dialog turns its
 * boxes into the year and month arguments and shows the progress calls on eight bars, which share
 * their numbering with TablasPurgaVentas.
 */
#include "cash/tfclearventas.h"

#include "core/caja_base.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfclearventas_detail {

// A header table, its lines table, the key they share and the lines' date.
struct ParPurga {
    const char* cabecera;
    const char* lineas;
    // Field names parted by semicolons. The same text gives the fields to read and the index of
    // the lines table, so the order of the names matters to both.
    const char* llave;
    // The sweep for lines without a header opens the lines table on this date field.
    const char* fechaLineas;
};

// The order must follow TablasPurgaVentas, because PurgaVentas numbers the tables as it goes: the
// first pair gets 0 and 1, Facturas and DetFact get 6 and 7.
const ParPurga kPares[] = {
    {"CierCmd", "DetCierCmd", "Salon;Numero;NCierre", "Fecha"},
    {"CierCmdVtaD", "DetCierCmdVtaD", "Folio;Fecha", "Fecha"},
    {"CierCmdDlvry", "DetCierCmdDlvry", "Folio;Fecha", "Fecha"},
    {"Facturas", "DetFact", "TipoDoc;Rut;CodAux;Numero", "FechaEmi"},
};

// The values come out in the order of campos, so the list can go straight to FindKey or SetRange
// on an index with the same fields.
QVariantList ValoresLlave(TTable& t, const QStringList& campos)
{
    QVariantList v;
    for (const QString& c : campos)
        v << t.FieldByName(c).Value();
    return v;
}

// A number text as a number; -1 when it is not one.
int NumeroCampo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    // No month from 1 to 12 and no year the dialog accepts equals -1, so a row with a blank or
    // unreadable number is passed over.
    return ok ? n : -1;
}

}  // namespace tfclearventas_detail

std::array<qint64, 8> PurgaVentas(int ano, int mes,
                                  const std::function<void(int tabla, qint64 hechas, qint64 total)>& progreso)
{
    using namespace tfclearventas_detail;
    std::array<qint64, 8> borradas{};
    // For 2024 and month 2, desde is 1 February, and a month more less a day gives 29 February, so
    // month lengths and leap years need no table. Month 0 spans 1 January to 31 December.
    const QDate desde = mes == 0 ? QDate(ano, 1, 1) : QDate(ano, mes, 1);
    const QDate hasta = mes == 0 ? QDate(ano, 12, 31) : desde.addMonths(1).addDays(-1);
    const auto avisa = [&](int tabla, qint64 hechas, qint64 total) {
        // The callback is optional, and calling an empty std::function would throw.
        if (progreso)
            progreso(tabla, hechas, total);
    };
    // An exception in any step below leaves the function before Confirma is reached.
    TransaccionDatos t(PathDatos);
    int n = 0;
    for (const ParPurga& par : kPares) {
        const int iCab = n++, iLin = n++;
        const QStringList llave = QString::fromLatin1(par.llave).split(u';');
        // The headers of the period, through their year and month index.
        QList<QVariantList> llaves;
        {
            // The keys are gathered with a cursor of their own, which is gone before the first
            // delete, so deleting cannot disturb this walk.
            CursorPropio cab(PathDatos, QLatin1String(par.cabecera), QStringLiteral("Ano;Mes"));
            // Only the year narrows the range. The month is tested row by row as a number, because
            // its text may be "3" or "03".
            cab.tabla.SetRange({QString::number(ano)});
            for (cab.tabla.First(); !cab.tabla.Eof(); cab.tabla.Next()) {
                if (NumeroCampo(cab.tabla.FieldByName(QStringLiteral("Ano")).AsString()) != ano)
                    continue;
                if (mes != 0 && NumeroCampo(cab.tabla.FieldByName(QStringLiteral("Mes")).AsString()) != mes)
                    continue;
                llaves << ValoresLlave(cab.tabla, llave);
            }
        }
        CursorPropio cab(PathDatos, QLatin1String(par.cabecera), QString());
        CursorPropio lin(PathDatos, QLatin1String(par.lineas), llave.join(u';'));
        // Announces the number of headers before the first delete, so a table with none is
        // reported too.
        avisa(iCab, 0, llaves.size());
        for (const QVariantList& k : llaves) {
            // The range covers the full key, which leaves just the lines of this one header in
            // view.
            lin.tabla.SetRange(k);
            // There is no Next here: the loop counts on Delete leaving the cursor on the following
            // row, and a Next would skip one.
            for (lin.tabla.First(); !lin.tabla.Eof();) {
                lin.tabla.Delete();
                ++borradas[iLin];
            }
            // The header goes after its lines, and it is counted only when the key still finds it.
            if (cab.tabla.FindKey(k)) {
                cab.tabla.Delete();
                ++borradas[iCab];
            }
            avisa(iCab, borradas[iCab], llaves.size());
        }
        lin.tabla.SetRange({});
        // Lines of the period left without their header (an earlier partial
        // delete) go too, so no line stays behind without its sale.
        CursorPropio porFecha(PathDatos, QLatin1String(par.lineas), QLatin1String(par.fechaLineas));
        TTable& l = porFecha.tabla;
        // A day at a time: each day is a seek on the date index.
        for (QDate d = desde; d <= hasta; d = d.addDays(1)) {
            l.SetRange({d});
            for (l.First(); !l.Eof();) {
                // The header is looked up with the key fields of the line itself. Headers of the
                // period are already deleted, so a line whose header is still found belongs to a
                // sale that stays.
                if (!cab.tabla.FindKey(ValoresLlave(l, llave))) {
                    l.Delete();
                    ++borradas[iLin];
                } else {
                    // The cursor moves on only past a line that is kept, since a delete already
                    // brings up the next one.
                    l.Next();
                }
            }
        }
        // The number of lines is known only now, so done and total are the same figure and the bar
        // jumps to full.
        avisa(iLin, borradas[iLin], borradas[iLin]);
    }
    t.Confirma();
    // Done after the confirmation so that the refresh meets the final state, and left out when Dt1
    // is null.
    if (Dt1)
        RefrescaTablasBase();
    return borradas;
}

TFClearVentas::TFClearVentas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FClearVentas"));
    setWindowTitle(QStringLiteral("Limpia Mesas"));
    auto* raiz = new QVBoxLayout(this);
    auto* aviso = new QLabel(QStringLiteral("Esta opcion limpiara todas las bases de datos de Venta."), this);
    QFont f = aviso->font();
    f.setBold(true);
    aviso->setFont(f);
    raiz->addWidget(aviso);
    auto* aviso2 = new QLabel(QStringLiteral("Si a realizado ventas actualmente no utilice esta opcion. Perdera todos "
                                             "los datos de venta registrados."),
                              this);
    aviso2->setWordWrap(true);
    raiz->addWidget(aviso2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QStringLiteral("Ano:"), this));
    EdAno = new QLineEdit(this);
    EdAno->setObjectName(QStringLiteral("EdAno"));
    EdAno->setMaximumWidth(70);
    periodo->addWidget(EdAno);
    periodo->addWidget(new QLabel(QStringLiteral("Mes:"), this));
    CbMes = new QComboBox(this);
    CbMes->setObjectName(QStringLiteral("CbMes"));
    // Calendar order is required, since BtOkClick takes the position plus one as the month.
    for (const char* m : {"ENERO", "FEBRERO", "MARZO", "ABRIL", "MAYO", "JUNIO", "JULIO", "AGOSTO", "SEPTIEMBRE",
                          "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"})
        CbMes->addItem(QString::fromLatin1(m));
    periodo->addWidget(CbMes);
    cbTodoAno = new QCheckBox(QStringLiteral("Todo el ano"), this);
    cbTodoAno->setObjectName(QStringLiteral("cbTodoAno"));
    periodo->addWidget(cbTodoAno);
    periodo->addStretch();
    raiz->addLayout(periodo);
    raiz->addWidget(new QLabel(QStringLiteral("Estado de Proceso"), this));
    auto* barras = new QGridLayout;
    // Row i shows table i of TablasPurgaVentas, the same number that the progress callback
    // receives.
    for (size_t i = 0; i < Barras.size(); ++i) {
        barras->addWidget(new QLabel(QString::fromLatin1(TablasPurgaVentas[i]), this), int(i), 0);
        Barras[i] = new QProgressBar(this);
        Barras[i]->setObjectName(QStringLiteral("ProgressBar%1").arg(i + 1));
        Barras[i]->setValue(0);
        barras->addWidget(Barras[i], int(i), 1);
    }
    raiz->addLayout(barras);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    BtOk = new QPushButton(QStringLiteral("Ok."), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BtAbandona->setObjectName(QStringLiteral("BtAbandona"));
    botones->addWidget(BtOk);
    botones->addWidget(BtAbandona);
    raiz->addLayout(botones);
    AlPulsar(BtOk, this, &TFClearVentas::BtOkClick);
    AlPulsar(BtAbandona, this, &TFClearVentas::BtAbandonaClick);
    connect(cbTodoAno, &QCheckBox::toggled, this, [this] { cbTodoAnoClick(); });
    resize(460, 400);
}

void TFClearVentas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFClearVentas::FormActivate()
{
    QDate dia = FechaTrabajo();
    // An invalid QDate has year and month 0, which would put 0 in the year box and select no
    // month.
    if (!dia.isValid())
        dia = QDate::currentDate();
    EdAno->setText(QString::number(dia.year()));
    CbMes->setCurrentIndex(dia.month() - 1);
}

void TFClearVentas::cbTodoAnoClick()
{
    // The month keeps its selection while disabled; BtOkClick passes 0 instead of it.
    CbMes->setEnabled(!cbTodoAno->isChecked());
}

void TFClearVentas::BtOkClick()
{
    bool ok = false;
    const int ano = EdAno->text().trimmed().toInt(&ok);
    if (!ok || ano < 1 || ano > 9999) {
        Mensajes::Aviso(QStringLiteral("Ano no valido."));
        return;
    }
    // Stays off during the purge so that it cannot be started a second time from here.
    BtOk->setEnabled(false);
    for (QProgressBar* b : Barras)
        b->setValue(0);
    try {
        // Position 2, MARZO, becomes month 3; 0 asks for the whole year.
        PurgaVentas(ano, cbTodoAno->isChecked() ? 0 : CbMes->currentIndex() + 1,
                    [this](int tabla, qint64 hechas, qint64 total) {
                        QProgressBar* b = Barras[size_t(tabla)];
                        // A QProgressBar whose minimum and maximum are both 0 shows a busy
                        // animation, so the maximum is at least 1. With a total of 0 the bar reads
                        // 1 of 1, with 10 of 40 a quarter.
                        b->setMaximum(int(qMax<qint64>(total, 1)));
                        b->setValue(int(total == 0 ? 1 : hechas));
                    });
    } catch (...) {
        // Lets the user try again after an error, which is passed on to the caller of the click.
        BtOk->setEnabled(true);
        throw;
    }
    Mensajes::Informa(QStringLiteral("Proceso finalizado con exito."));
    BtOk->setEnabled(true);
    BtAbandona->setFocus();
}

void TFClearVentas::BtAbandonaClick()
{
    reject();
}
