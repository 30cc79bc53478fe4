/*
 * Deletes the registers and documents of a range of dates, and holds the window that asks for that
 * range. BitEliminarClick checks the dates, fills a PurgaRegistros and calls EliminaRegistros,
 * which opens one transaction, lets RangoConDiaAbierto refuse the range, deletes the chosen parts
 * and confirms last. The counts or the reason for a refusal come back in ResultadoPurga, while two
 * callbacks move the label and the bar. eliminando_ is true for the whole run and keeps the window
 * from closing.
 */
#include "config/tfeliminainf.h"

#include "config/tfmntindices.h"
#include "core/caja_base.h"
#include "core/cajasfechas.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/bloquesforma.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace tfeliminainf_detail {

// The documents of one party dated in the range, each with all its lines.
void EliminaDocumentos(const PurgaRegistros& p, const QString& parte, ResultadoPurga& r,
                       const std::function<void(const QDate&)>& avance)
{
    // Facturas is walked in date order, so the loop can stop at the first later date. DetFact is
    // ordered by the document's key, so a range on that key holds just the lines of one document.
    CursorPropio fac(PathDatos, QStringLiteral("Facturas"), QStringLiteral("FechaEmi;Numero"));
    CursorPropio det(PathDatos, QStringLiteral("DetFact"), QStringLiteral("TipoDoc;Rut;CodAux;Numero;Secuencia"));
    TTable& f = fac.tabla;
    TTable& d = det.tabla;
    f.FindNearest({p.desde});
    while (!f.Eof()) {
        const QDate fecha = f.FieldByName(QStringLiteral("FechaEmi")).AsDate();
        // Only a valid date past hasta ends the walk: for January, a row of 1 February stops it. A
        // row without a date is skipped further down, never deleted.
        if (fecha.isValid() && fecha > p.hasta)
            break;
        // Documents of the other party report their date too, so the bar keeps moving through days
        // that have nothing to delete.
        if (avance && fecha.isValid())
            avance(fecha);
        // Sales and purchases share this table, so ClienProve has to match as well: a purge of
        // "CLI" leaves the "PRO" documents of the same days in place.
        if (!fecha.isValid() || fecha < p.desde || f.FieldByName(QStringLiteral("ClienProve")).AsString() != parte) {
            f.Next();
            continue;
        }
        // Secuencia is left out of the range, so it covers all lines of the document. The key
        // comes from the current row of f, so the lines must go before that row is deleted.
        d.SetRange({f.FieldByName(QStringLiteral("TipoDoc")).AsString(), f.FieldByName(QStringLiteral("Rut")).AsString(),
                    f.FieldByName(QStringLiteral("CodAux")).AsString(), f.FieldByName(QStringLiteral("Numero")).AsString()});
        for (d.First(); !d.Eof();) {
            d.Delete();
            ++r.lineas;
        }
        f.Delete();   // the next row becomes current
        ++r.documentos;
    }
}

// Why the range may not be purged, or empty: the open working day and the
// open registers (every own Caja row is one, until its close deletes it) hold
// sales that are not closed yet. A branch's registers received here (their
// Local is the branch's) are closed there: they never block a purge.
QString RangoConDiaAbierto(const PurgaRegistros& p)
{
    const QDate trabajo = FechaTrabajo();
    // The working day itself is refused too: with 15 March open, a range up to 15 March is turned
    // down and one up to 14 March passes. Without a valid working day only the registers below are
    // checked.
    if (trabajo.isValid() && p.hasta >= trabajo)
        return QStringLiteral("El periodo llega al dia de trabajo abierto (%1): sus ventas y cajas aun no se cierran.\n"
                              "Indique una Fecha Hasta anterior al %1.\nNo se ha eliminado ningun dato.")
            .arg(EscribeFechaCorta(trabajo));
    CursorPropio caja(PathDatos, QStringLiteral("Caja"), QStringLiteral("Fecha;Hora"));
    TTable& c = caja.tabla;
    for (c.FindNearest({p.desde}); !c.Eof(); c.Next()) {
        const QDate fecha = c.FieldByName(QStringLiteral("Fecha")).AsDate();
        if (fecha.isValid() && fecha > p.hasta)
            break;
        // Only a dated row inside the range with an empty Local blocks the purge.
        if (!fecha.isValid() || fecha < p.desde || !c.FieldByName(QStringLiteral("Local")).AsString().isEmpty())
            continue;
        // The field Caja holds the cashier's code, which is looked up in Vendedor for the name. An
        // unknown code is shown alone; the space belongs to the name, so none is left over then.
        const QString cajero = c.FieldByName(QStringLiteral("Caja")).AsString();
        CursorPropio v(PathDatos, QStringLiteral("Vendedor"), QStringLiteral("Codigo"));
        const QString nombre =
            v.tabla.FindKey({cajero}) ? QStringLiteral(" ") + v.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
        // The first open register found is enough to refuse. arg() with several texts fills all
        // places in one pass, so a percent sign in a name is not taken for a place.
        return QStringLiteral("El periodo incluye la caja del cajero %1%2, abierta el %3, que aun no se cierra.\n"
                              "Cierre esa caja o indique otro periodo.\nNo se ha eliminado ningun dato.")
            .arg(cajero, nombre, EscribeFechaCorta(fecha));
    }
    // An empty text means that the range may be purged.
    return {};
}

QPixmap Bandera()
{
    QPixmap px(28, 20);
    // A new QPixmap has undefined contents, so it is cleared before the pole and the two bands are
    // drawn.
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(3, 2, 3, 19);
    p.fillRect(QRect(4, 2, 20, 6), QColor(0, 56, 168));
    p.fillRect(QRect(4, 8, 20, 6), QColor(213, 43, 30));
    return px;
}

}  // namespace tfeliminainf_detail

ResultadoPurga EliminaRegistros(const PurgaRegistros& p, const std::function<void(const QString&)>& etapa,
                                const std::function<void(const QDate&)>& avance)
{
    ResultadoPurga r;
    // A missing date or a reversed range ends here with zero counts and an empty rechazo, before
    // any transaction is opened.
    if (!p.desde.isValid() || !p.hasta.isValid() || p.desde > p.hasta)
        return r;
    // Opened before the check, so the check and the deletions belong to the same transaction.
    // Every return or exception ahead of Confirma() leaves it unconfirmed.
    TransaccionDatos t(PathDatos);
    r.rechazo = tfeliminainf_detail::RangoConDiaAbierto(p);
    if (!r.rechazo.isEmpty())
        return r;
    // RangoConDiaAbierto has already refused any range holding a row with an empty Local, so the
    // rows deleted here are those with a Local.
    if (p.caja) {
        if (etapa)
            etapa(QStringLiteral("Caja"));
        CursorPropio caja(PathDatos, QStringLiteral("Caja"), QStringLiteral("Fecha;Hora"));
        TTable& c = caja.tabla;
        c.FindNearest({p.desde});
        while (!c.Eof()) {
            const QDate fecha = c.FieldByName(QStringLiteral("Fecha")).AsDate();
            if (fecha.isValid() && fecha > p.hasta)
                break;
            // Next() is called only for rows that stay; after Delete() the following row is
            // already current.
            if (!fecha.isValid() || fecha < p.desde) {
                c.Next();
                continue;
            }
            c.Delete();
            ++r.cajas;
        }
    }
    // Both document parts add to the same counters, so documentos and lineas are totals of sales
    // and purchases together.
    if (p.clientes) {
        if (etapa)
            etapa(QStringLiteral("Facturas Clientes"));
        tfeliminainf_detail::EliminaDocumentos(p, QStringLiteral("CLI"), r, avance);
    }
    if (p.proveedores) {
        if (etapa)
            etapa(QStringLiteral("Facturas Proveedores"));
        tfeliminainf_detail::EliminaDocumentos(p, QStringLiteral("PRO"), r, avance);
    }
    // Reached only when all chosen parts have finished; an exception from a deletion or from a
    // callback skips it.
    t.Confirma();
    return r;
}

TFEliminaInf::TFEliminaInf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FEliminaInf"));
    setWindowTitle(QStringLiteral("Eliminacion de registros"));
    // No title-bar buttons: "Salir" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* raiz = new QVBoxLayout(this);

    auto* aviso = new QLabel(QStringLiteral("Indique el periodo de fechas de los datos que desea eliminar de sus archivos,\n"
                                            "marque los archivos a los cuales se le eliminaran sus datos.\n"
                                            "** Una vez comenzado, este proceso es irreversible."),
                             this);
    aviso->setObjectName(QStringLiteral("PnAviso"));
    // A label paints no background of its own by default; without this the white set in the
    // palette would not show.
    aviso->setAutoFillBackground(true);
    QPalette blanco = aviso->palette();
    blanco.setColor(QPalette::Window, Qt::white);
    aviso->setPalette(blanco);
    aviso->setFrameShape(QFrame::Panel);
    aviso->setFrameShadow(QFrame::Sunken);
    aviso->setMargin(8);
    raiz->addWidget(aviso);

    auto* fechas = new QGridLayout;
    PoneCajasFechas(fechas, this, EdFecDesde, EdFecHasta);
    // The filter gives both date boxes their F9 and Enter keys.
    for (QLineEdit* e : {EdFecDesde, EdFecHasta})
        e->installEventFilter(this);
    ImgBandera = new QLabel(this);
    ImgBandera->setObjectName(QStringLiteral("ImgBandera"));
    ImgBandera->setPixmap(tfeliminainf_detail::Bandera());
    ImgBandera->hide();
    fechas->addWidget(ImgBandera, 0, 2, 2, 1, Qt::AlignLeft | Qt::AlignVCenter);
    fechas->setColumnStretch(3, 1);
    raiz->addLayout(fechas);

    GroupBox1 = new QGroupBox(QStringLiteral("Seleccione los archivos que desea limpiar"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grupo = new QVBoxLayout(GroupBox1);
    const auto marca = [this, grupo](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromLatin1(texto), GroupBox1);
        c->setObjectName(QString::fromLatin1(nombre));
        c->setChecked(true);
        grupo->addWidget(c);
        return c;
    };
    ChbVales = marca("ChbVales", "Archivo de Vales de Despachos");
    ChbFacturas = marca("ChbFacturas", "Archivos de Facturas/Boletas");
    ChbNotas = marca("ChbNotas", "Archivos de Notas de Ventas");
    ChbCaja = marca("ChbCaja", "Archivos de Caja");
    ChbCompras = marca("ChbCompras", "Archivos de Facturas  (Compras)");
    raiz->addWidget(GroupBox1);

    auto* estado = new QHBoxLayout;
    Animate1 = AnimacionEspera(this);
    StEliminando = new QLabel(QStringLiteral("Eliminando datos..."), this);
    StEliminando->setObjectName(QStringLiteral("StEliminando"));
    StEliminando->hide();
    estado->addWidget(Animate1);
    estado->addWidget(StEliminando, 1);
    raiz->addLayout(estado);

    ProgressBar1 = BarraAvance(this);
    raiz->addWidget(ProgressBar1);

    BitEliminar = BotonControl(this, "BitEliminar", QStringLiteral("Eliminar"));
    BitSalir = BotonControl(this, "BitSalir", QStringLiteral("Salir"));
    raiz->addLayout(FilaBotones({BitEliminar, BitSalir}, 100));

    AlPulsar(BitEliminar, this, &TFEliminaInf::BitEliminarClick);
    AlPulsar(BitSalir, this, &TFEliminaInf::BitSalirClick);
    AlSalir(EdFecDesde, this, &TFEliminaInf::EdFecDesdeExit);
    AlSalir(EdFecHasta, this, &TFEliminaInf::EdFecHastaExit);

    resize(520, 420);
    setFixedSize(size());
}

void TFEliminaInf::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFEliminaInf::FormActivate()
{
    if (!Dt1 || Dt1->OtrosUsuariosConectados()) {
        Mensajes::Error(TextoOtrosUsuariosConectados());
        BitEliminar->setEnabled(false);
        // Queued, so the window closes once control is back in the event loop and not in the
        // middle of its activation. The call reaches the override of reject(), which lets it
        // through because no purge is running.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    // Each activation starts with the mark off, in step with the hidden flag.
    Parametro10.clear();
    ImgBandera->hide();
    FechasDeHoy(EdFecDesde, EdFecHasta);
    Mensajes::Aviso(QStringLiteral("Antes de llevar a cabo este proceso. Preocupese de haber respaldado sus datos.\n"
                                   "Una vez comenzado el proceso, no podra detenerlo.\n\n"
                                   "Los datos eliminados con este proceso no podran ser recuperados."));
    EdFecDesde->setFocus();
}

// A box that is no date stays as typed, for "Eliminar" to refuse.
void TFEliminaInf::EdFecDesdeExit() { NormalizaFecha(EdFecDesde); }

void TFEliminaInf::EdFecHastaExit() { NormalizaFecha(EdFecHasta); }

void TFEliminaInf::TeclaF9()
{
    // Any value other than "AVT" counts as off, so the key then turns it on.
    Parametro10 = Parametro10 == QLatin1String("AVT") ? QString() : QStringLiteral("AVT");
    ImgBandera->setVisible(Parametro10 == QLatin1String("AVT"));
}

void TFEliminaInf::BitEliminarClick()
{
    // Both dates are checked before anything is touched.
    const QDate desde = FechaDeTexto(EdFecDesde->text());
    const QDate hasta = FechaDeTexto(EdFecHasta->text());
    // The first box without a valid date is named in the message and gets the focus.
    for (const auto& [fecha, caja, nombre] :
         {std::tuple{desde, EdFecDesde, "Fecha Desde:"}, std::tuple{hasta, EdFecHasta, "Fecha Hasta:"}}) {
        if (!fecha.isValid()) {
            Mensajes::Error(QStringLiteral("\"%1\" no contiene una fecha valida. Verifique.\nNo se ha eliminado ningun dato.")
                                .arg(QString::fromLatin1(nombre)));
            caja->setFocus();
            return;
        }
    }
    // The dates go back into the boxes as they were understood, so the user sees the range that is
    // really used.
    EdFecDesde->setText(EscribeFechaCorta(desde));
    EdFecHasta->setText(EscribeFechaCorta(hasta));
    // Someone may have started the program since the screen opened.
    if (Dt1->OtrosUsuariosConectados()) {
        Mensajes::Error(TextoOtrosUsuariosConectados());
        return;
    }

    PurgaRegistros purga;
    purga.desde = desde;
    purga.hasta = hasta;
    purga.caja = ChbCaja->isChecked();
    // ChbFacturas selects the "CLI" documents and ChbCompras the "PRO" ones.
    purga.clientes = ChbFacturas->isChecked();
    purga.proveedores = ChbCompras->isChecked();

    // From here until fin runs, reject() does nothing.
    eliminando_ = true;
    BitEliminar->setEnabled(false);
    BitSalir->setEnabled(false);
    StEliminando->setText(QStringLiteral("Eliminando datos..."));
    StEliminando->show();
    Animate1->show();
    // The bar follows the dates reached, not a count of every document.
    const int dias = desde <= hasta ? int(desde.daysTo(hasta)) + 1 : 1;
    ProgressBar1->setRange(0, dias);
    ProgressBar1->setValue(0);
    // The purge keeps the event loop from running, so the window is painted now and the callbacks
    // repaint what they change.
    repaint();
    // Every way out gives the buttons back.
    const auto fin = qScopeGuard([this] {
        // This runs when the function ends, after the messages below, so the window stays locked
        // until they have been answered.
        StEliminando->hide();
        Animate1->hide();
        BitEliminar->setEnabled(true);
        BitSalir->setEnabled(true);
        eliminando_ = false;
    });
    try {
        const ResultadoPurga r = EliminaRegistros(
            purga,
            [this](const QString& etapa) {
                StEliminando->setText(QStringLiteral("Eliminando datos... ") + etapa);
                // Each part walks the dates from the start again, so the bar goes back to zero.
                ProgressBar1->setValue(0);
                StEliminando->repaint();
                ProgressBar1->repaint();
            },
            [this, desde](const QDate& fecha) {
                // The day's place in the range: from 1 March, a document of 5 March gives 4 + 1 =
                // 5. More documents of the same day leave the bar as it is and cost no repaint.
                const int v = int(desde.daysTo(fecha)) + 1;
                if (v != ProgressBar1->value()) {
                    ProgressBar1->setValue(std::min(v, ProgressBar1->maximum()));
                    ProgressBar1->repaint();
                }
            });
        // A refused range is reported like a notice, and the focus goes to the end date, the one
        // the user will usually move back.
        if (!r.rechazo.isEmpty()) {
            Mensajes::Aviso(r.rechazo);
            EdFecHasta->setFocus();
        }
    } catch (const std::exception& e) {
        // A database error carries its own message; any other exception gives only what(), read as
        // UTF-8.
        const auto* db = dynamic_cast<const EDatabaseError*>(&e);
        Mensajes::Error(QStringLiteral("No se ha eliminado ningun dato.\n") +
                        (db ? db->mensaje() : QString::fromUtf8(e.what())));
    }
}

// Calls the base class directly; the button is disabled during a purge, so the test in reject() is
// not needed here.
void TFEliminaInf::BitSalirClick() { QDialog::reject(); }

void TFEliminaInf::reject()
{
    if (!eliminando_)
        QDialog::reject();
}

bool TFEliminaInf::eventFilter(QObject* objeto, QEvent* e)
{
    if ((objeto == EdFecDesde || objeto == EdFecHasta) && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        if (tecla == Qt::Key_F9) {
            EjecutaProtegido([this] { TeclaF9(); });
            return true;
        }
        // Returning true keeps Enter from reaching the dialog, where it could press a default
        // button such as "Eliminar".
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void TFEliminaInf::keyPressEvent(QKeyEvent* e)
{
    // Only "Salir" closes the window.
    if (e->key() == Qt::Key_Escape) {
        // The key is taken here because QDialog would answer Escape by closing.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
