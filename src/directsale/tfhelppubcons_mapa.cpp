// The counter-sale screen's table mini-map: 110 slots on two pages, each a
// table picture by state, a number label and the waiter's name; the eight
// salons; the 10 s reload and the 600 ms blink of the selected table; a tap
// that selects the table drawn on the slot and loads its saved lines.
#include "directsale/tfhelppubcons.h"

#include "core/cuentamesa.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/mesas.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "platform/colores.h"
#include "platform/formas.h"
#include "tableservice/etiquetapulsable.h"
#include "tableservice/tfreservamesa.h"
#include "tableservice/ventanapedido.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace tfhelppubcons_mapa_detail {

constexpr int kPaso = 56;          // slot pitch, both ways
constexpr int kImagenAncho = 52;
constexpr int kImagenAlto = 40;
constexpr int kSalonNormal = 14680031;
constexpr int kSalonElegido = 11200767;
constexpr int kMarino = 8388608;
constexpr int kRojo = 255;

// The picture letter of a state: the first match of "1", "4", "6", "3", "G",
// "D"; any other state is drawn free.
QString LetraEstado(const QString& abierta)
{
    if (abierta == u"1")
        return QStringLiteral("O");
    if (abierta == u"4")
        return QStringLiteral("C");
    if (abierta == u"6")
        return QStringLiteral("P");
    if (abierta == u"3")
        return QStringLiteral("M");
    if (abierta == u"G")
        return QStringLiteral("G");
    if (abierta == u"D")
        return QStringLiteral("D");
    return QStringLiteral("V");
}

QString NombreImagen(const QString& letra, bool normal)
{
    if (normal)
        return QStringLiteral("imMesa") + letra;
    return letra == u"O" ? QStringLiteral("ImMesaOS") : QStringLiteral("imMesa") + letra + u'S';
}

// A table seen from above with its four chairs, in the state's colour; the
// selected picture sits on a yellow ground with a red frame.
QPixmap DibujaMesa(const QColor& color, bool seleccionada)
{
    QPixmap p(kImagenAncho, kImagenAlto);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (seleccionada) {
        g.setPen(QPen(QColor(200, 0, 0), 3));
        g.setBrush(QColor(255, 240, 80));
        g.drawRoundedRect(QRectF(1.5, 1.5, kImagenAncho - 3, kImagenAlto - 3), 6, 6);
    }
    g.setPen(QPen(QColor(60, 60, 60), 1));
    g.setBrush(QColor(120, 80, 40));
    for (const QRectF& silla : {QRectF(20, 3, 12, 6), QRectF(20, kImagenAlto - 9, 12, 6), QRectF(5, 14, 6, 12),
                                QRectF(kImagenAncho - 11, 14, 6, 12)})
        g.drawRoundedRect(silla, 2, 2);
    g.setPen(QPen(QColor(40, 40, 40), 1.5));
    g.setBrush(color);
    g.drawRoundedRect(QRectF(12, 9, kImagenAncho - 24, kImagenAlto - 18), 5, 5);
    return p;
}

}  // namespace tfhelppubcons_mapa_detail

std::pair<int, int> TFHelpPubCons::ColoresEtiqueta(const QString& abierta)
{
    if (abierta == u"1")
        return {8388608, 4227327};
    if (abierta == u"2" || abierta == u"4")
        return {65535, 255};
    if (abierta == u"6")
        return {65535, 16711680};
    if (abierta == u"3")
        return {8388608, 16776960};
    if (abierta == u"G")
        return {16777215, 16580861};
    if (abierta == u"D")
        return {65535, 46848};
    return {12632256, 12189695};
}

int TFHelpPubCons::SlotMesa(const QString& codigo)
{
    const QString digitos = ExtraeDigitos(codigo);
    if (digitos.isEmpty() || digitos.size() > 6)
        return 0;
    const int n = digitos.toInt();
    return n >= 1 && n <= kSlots ? n : 0;
}

void TFHelpPubCons::CreaMapa()
{
    using namespace tfhelppubcons_mapa_detail;
    MesaG.resize(kSlots + 1);
    StUni.resize(kSlots + 1);
    sGarzon.resize(kSlots + 1);
    const QRect lugar(0, 504, 789, 226);
    for (QFrame** pagina : {&PnMesas1, &PnMesas2}) {
        *pagina = new QFrame(this);
        (*pagina)->setObjectName(pagina == &PnMesas1 ? QStringLiteral("PnMesas1") : QStringLiteral("PnMesas2"));
        (*pagina)->setFrameShape(QFrame::Panel);
        (*pagina)->setFrameShadow(QFrame::Sunken);
        (*pagina)->setGeometry(lugar);
        PintaFondo(*pagina, Qt::white);
    }
    PnMesas2->hide();

    // Page 1: 1-14, 15-28, 29-42, 43-55 and the arrow; page 2: the arrow,
    // 56-68, then 69-82, 83-96, 97-110.
    const auto coloca = [&](int n, QFrame* pagina, int fila, int columna) {
        const int x = 3 + columna * kPaso;
        const int y = 2 + fila * kPaso;
        auto* imagen = new EtiquetaPulsable(pagina, QStringLiteral("MesaG%1").arg(n));
        imagen->setGeometry(x, y, kImagenAncho, kImagenAlto);
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setCursor(Qt::PointingHandCursor);
        auto* numero = new EtiquetaPulsable(pagina, QStringLiteral("StUni%1").arg(n));
        const int ancho = n >= 109 ? 34 : 28;
        numero->setGeometry(x + (kImagenAncho - ancho) / 2, y + 11, ancho, 18);
        numero->setAlignment(Qt::AlignCenter);
        numero->setFrameShape(QFrame::Box);
        QFont letra = numero->font();
        letra.setPointSize(8);
        letra.setBold(true);
        numero->setFont(letra);
        numero->setCursor(Qt::PointingHandCursor);
        auto* garzon = new QLabel(pagina);
        garzon->setObjectName(QStringLiteral("sGarzon%1").arg(n));
        // Eleven letters of the name across the whole pitch.
        garzon->setGeometry(x - 2, y + kImagenAlto, kPaso, 15);
        garzon->setAlignment(Qt::AlignCenter);
        QFont chica = garzon->font();
        chica.setPointSize(6);
        garzon->setFont(chica);
        for (QLabel* l : {static_cast<QLabel*>(imagen), static_cast<QLabel*>(numero), garzon})
            l->hide();
        connect(imagen, &EtiquetaPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { MesaGClick(n); }); });
        connect(numero, &EtiquetaPulsable::pulsada, this, [this, n] { EjecutaProtegido([&] { MesaGClick(n); }); });
        MesaG[n] = imagen;
        StUni[n] = numero;
        sGarzon[n] = garzon;
    };
    int n = 1;
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 0; col < (fila == 3 ? 13 : 14); ++col)
            coloca(n++, PnMesas1, fila, col);
    for (int fila = 0; fila < 4; ++fila)
        for (int col = fila == 0 ? 1 : 0; col < 14; ++col)
            coloca(n++, PnMesas2, fila, col);
    FlechaR = new QPushButton(QStringLiteral("\u25B6"), PnMesas1);
    FlechaR->setObjectName(QStringLiteral("FlechaR"));
    FlechaR->setGeometry(3 + 13 * kPaso, 2 + 3 * kPaso, kImagenAncho, kImagenAlto + 14);
    FlechaI = new QPushButton(QStringLiteral("\u25C0"), PnMesas2);
    FlechaI->setObjectName(QStringLiteral("FlechaI"));
    FlechaI->setGeometry(3, 2, kImagenAncho, kImagenAlto + 14);
    for (QPushButton* b : {FlechaR, FlechaI}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        QFont f = b->font();
        f.setPointSize(16);
        b->setFont(f);
    }
    AlPulsar(FlechaR, this, &TFHelpPubCons::FlechaRClick);
    AlPulsar(FlechaI, this, &TFHelpPubCons::FlechaIClick);

    // The state pictures, hidden.
    Panel4 = new QFrame(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->hide();
    for (const QString& estado : {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("6"), QStringLiteral("3"),
                                  QStringLiteral("G"), QStringLiteral("D"), QStringLiteral("0")}) {
        const QString letra = LetraEstado(estado);
        const QColor color = ColorBgr(ColoresEtiqueta(estado).second);
        for (bool normal : {true, false}) {
            auto* imagen = new QLabel(Panel4);
            imagen->setObjectName(NombreImagen(letra, normal));
            imagen->setPixmap(DibujaMesa(color, !normal));
            ImagenesMesa.insert(imagen->objectName(), imagen);
        }
    }
    ssParpadeo = new QLabel(this);
    ssParpadeo->setObjectName(QStringLiteral("ssParpadeo"));
    ssParpadeo->hide();

    // The salons.
    pnSalon2 = new QFrame(this);
    pnSalon2->setObjectName(QStringLiteral("pnSalon2"));
    pnSalon2->setFrameShape(QFrame::Panel);
    pnSalon2->setFrameShadow(QFrame::Raised);
    pnSalon2->setGeometry(366, 15, 180, 8 * 54 + 70);
    PintaFondo(pnSalon2, ColorBgr(6472704));
    SalVelmorPn.resize(9);
    spSalon.resize(9);
    for (int k = 1; k <= 8; ++k) {
        auto* pn = new QFrame(pnSalon2);
        pn->setObjectName(QStringLiteral("SalVelmorPn%1").arg(k));
        pn->setFrameShape(QFrame::Panel);
        pn->setFrameShadow(QFrame::Raised);
        pn->setGeometry(6, 6 + (k - 1) * 54, 168, 50);
        auto* b = BotonPedido(pn, "", QStringLiteral("Salon %1").arg(k), {}, 10);
        b->setObjectName(QStringLiteral("spSalon%1").arg(k));
        b->setGeometry(3, 3, 162, 44);
        b->setFlat(true);
        connect(b, &QPushButton::clicked, this, [this, k] { EjecutaProtegido([&] { PinchoSalon(k); }); });
        SalVelmorPn[k] = pn;
        spSalon[k] = b;
    }
    btAbanSalon = new QPushButton(QStringLiteral("Abandona"), pnSalon2);
    btAbanSalon->setObjectName(QStringLiteral("btAbanSalon"));
    btAbanSalon->setGeometry(6, 6 + 8 * 54 + 4, 168, 52);
    btAbanSalon->setAutoDefault(false);
    {
        QFont f = btAbanSalon->font();
        f.setPointSize(11);
        f.setBold(true);
        btAbanSalon->setFont(f);
    }
    AlPulsar(btAbanSalon, this, &TFHelpPubCons::btAbanSalonClick);
    pnSalon2->hide();
}

// ---- drawing -------------------------------------------------------------------

void TFHelpPubCons::GraficaMesas(int n, const QString& abierta, bool normal)
{
    using namespace tfhelppubcons_mapa_detail;
    if (n < 1 || n > kSlots)
        return;
    const QString nombre = NombreImagen(LetraEstado(abierta), normal);
    if (QLabel* imagen = ImagenesMesa.value(nombre)) {
        MesaG[n]->setPixmap(imagen->pixmap());
        MesaG[n]->setProperty("Imagen", nombre);
    }
}

void TFHelpPubCons::CargaMapaMesa()
{
    if (!mesasMapa_.Active())
        return;
    // Only the current salon's rows, by the key's range: the reload runs
    // every 10 s on every station.
    mesasMapa_.Refresh();
    mesasMapa_.SetIndexFieldNames(QStringLiteral("Salon;Codigo"));
    mesasMapa_.SetRange({SalonActual});
    int cuenta = 0;
    double suma = 0;
    try {
        const auto M = [&](const char* campo) { return mesasMapa_.FieldByName(QLatin1String(campo)).AsString(); };
        for (mesasMapa_.First(); !mesasMapa_.Eof(); mesasMapa_.Next()) {
            if (M("Estado") != u"1")
                continue;
            const QString codigo = M("Codigo");
            const int n = SlotMesa(codigo);
            if (n == 0)
                continue;
            const QString abierta = M("Abierta");
            codigoSlot_[n] = codigo;
            MesaG[n]->show();
            GraficaMesas(n, abierta, true);

            const QString garzon = M("Garzon");
            if (!garzon.trimmed().isEmpty() && vendedoresMapa_.FindKey({garzon})) {
                sGarzon[n]->setText(vendedoresMapa_.FieldByName(QStringLiteral("Nombre")).AsString().left(11));
                if (abierta == u"1" || abierta == u"4" || abierta == u"6" || abierta == u"3" || abierta == u"2")
                    sGarzon[n]->show();
            } else {
                sGarzon[n]->hide();
            }

            QString etiqueta;
            if (abierta == u"G") {
                QString lista = M("AgrupaMesas");
                etiqueta = ExtraeToken(lista, QStringLiteral(","));
            } else {
                const QString nombre = M("Nombre").trimmed();
                etiqueta = VistaNumeroMesa == u"1" && !nombre.isEmpty() ? nombre : codigo;
            }
            StUni[n]->setText(etiqueta.trimmed());
            const auto [letra, fondo] = ColoresEtiqueta(abierta);
            QPalette p = StUni[n]->palette();
            p.setColor(QPalette::WindowText, ColorBgr(letra));
            StUni[n]->setPalette(p);
            PintaFondo(StUni[n], ColorBgr(fondo));
            StUni[n]->show();
            StUni[n]->raise();
            if (abierta != u"0") {
                ++cuenta;
                suma += FormateaNumero(M("Consumo"), 0).toDouble();
            }
        }
    } catch (...) {
        mesasMapa_.CancelRange();
        throw;
    }
    mesasMapa_.CancelRange();
    stMesaOcup->setText(QString::number(cuenta));
    stTotcMesa->setText(TextoNumero(suma));
}

void TFHelpPubCons::DesactivaMesa(const QString& codigo)
{
    const int n = SlotMesa(codigo);
    if (n == 0 || !mesasMapa_.Active() || !mesasMapa_.FindKey({SalonActual, codigo}))
        return;
    GraficaMesas(n, mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString(), true);
}

void TFHelpPubCons::AvisaSeleccion(const QString& flag)
{
    const int n = SlotMesa(MesaActual);
    if (n == 0 || MesaActual.isEmpty() || !mesasMapa_.Active() || !mesasMapa_.FindKey({SalonActual, MesaActual}))
        return;
    GraficaMesas(n, mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString(), flag == u"1");
}

void TFHelpPubCons::TimeSelecTimer()
{
    // The selected table alternates between its two pictures.
    if (MesaActual.isEmpty())
        return;
    if (ssParpadeo->isEnabled()) {
        ssParpadeo->setEnabled(false);
        AvisaSeleccion(QStringLiteral("1"));
    } else {
        ssParpadeo->setEnabled(true);
        AvisaSeleccion(QStringLiteral("0"));
    }
}

// ---- selecting a table ---------------------------------------------------------

void TFHelpPubCons::MesaGClick(int n)
{
    if (n < 1 || n > kSlots)
        return;
    ActivaMesas(n);
    CargaHDDComanda();
}

void TFHelpPubCons::ActivaMesas(int n)
{
    Parametro1 = MesaG[n]->objectName();
    // The table drawn on the slot, whatever letters its code carries.
    const QString codigo = codigoSlot_[n].isEmpty() ? QString::number(n) : codigoSlot_[n];
    BitOk->setEnabled(true);
    setWindowTitle(QStringLiteral("Tarvion Rovudizidu - Venta Salon  ") + VersionSistema);
    ModoVentaMostrador = QStringLiteral("3");
    if (!MesaActual.isEmpty())
        DesactivaMesa(MesaActual);
    MesaActual = codigo;
    mesasMapa_.Refresh();
    if (!mesasMapa_.FindKey({SalonActual, codigo}))
        return;
    const QString estado = mesasMapa_.FieldByName(QStringLiteral("Abierta")).AsString();
    GraficaMesas(n, estado, false);
    if (estado == u"0" || estado == u"6" || estado == u"3") {
        DesactivaBotones(false);
        ActivaEspecificos(estado);
        PnActMesa->show();
        PnActMesa->raise();
    }
}

void TFHelpPubCons::CargaHDDComanda()
{
    // Lines entered before the tap are dropped (their portions given back).
    LimpiaComanda();
    Pedido.CargaConsumoMesa(SalonActual, MesaActual);
    BitLlevar->setText(QStringLiteral("Mesas"));
    BitActPanel->setEnabled(true);
    // What the table held when loaded: a later close or rewrite checks it.
    cargadas_ = FilasCargadas(TComanda);
    firmaCargada_ = LeeFirmasComanda(SalonActual, MesaActual);
    folioCargado_ = mesasMapa_.FindKey({SalonActual, MesaActual})
                        ? mesasMapa_.FieldByName(QStringLiteral("FolioCierre")).AsString()
                        : QString();
    TComanda.SetIndexFieldNames(LlaveTempPlato);
    TComanda.First();
    SumaComanda();
    RefrescaGrilla();
    if (firmaCargada_.isEmpty() && AperturaPorCajero == u"1") {
        ModoLlamada.clear();
        MuestraForma<TFReservaMesa>();
        folioCargado_ = mesasMapa_.FindKey({SalonActual, MesaActual})
                            ? mesasMapa_.FieldByName(QStringLiteral("FolioCierre")).AsString()
                            : QString();
        CargaMapaMesa();
    }
}

// ---- salons and pages ----------------------------------------------------------

void TFHelpPubCons::DesactivaPnSal()
{
    using namespace tfhelppubcons_mapa_detail;
    for (int k = 1; k <= 8; ++k) {
        PintaFondo(SalVelmorPn[k], ColorBgr(kSalonNormal));
        QPalette p = spSalon[k]->palette();
        p.setColor(QPalette::ButtonText, ColorBgr(kMarino));
        spSalon[k]->setPalette(p);
    }
}

void TFHelpPubCons::ActivaSalones()
{
    using namespace tfhelppubcons_mapa_detail;
    DesactivaPnSal();
    const int k = ExtraeDigitos(sPincho).toInt();
    if (k < 1 || k > 8)
        return;
    PintaFondo(SalVelmorPn[k], ColorBgr(kSalonElegido));
    QPalette p = spSalon[k]->palette();
    p.setColor(QPalette::ButtonText, ColorBgr(kRojo));
    spSalon[k]->setPalette(p);
}

void TFHelpPubCons::DesactivaAllMesas()
{
    for (int n = 1; n <= kSlots; ++n) {
        MesaG[n]->hide();
        StUni[n]->hide();
        codigoSlot_[n].clear();
    }
}

void TFHelpPubCons::DesactivaGarzones()
{
    for (int n = 1; n <= kSlots; ++n)
        sGarzon[n]->clear();
}

void TFHelpPubCons::PinchoSalon(int salon)
{
    // A table of the salon left stays as it was: its order is not carried
    // over to a table of the same number in the other salon.
    if (ModoVentaMostrador == u"3")
        BitLlevarClick();
    sPincho = QString::number(salon);
    SalonActual = sPincho;
    ActivaSalones();
    DesactivaAllMesas();
    DesactivaGarzones();
    CargaMapaMesa();
}

void TFHelpPubCons::btVerSalonClick()
{
    ActivaSalones();
    pnSalon2->show();
    pnSalon2->raise();
}

void TFHelpPubCons::btAbanSalonClick() { pnSalon2->hide(); }

void TFHelpPubCons::BtActivaClick()
{
    QFrame* actual = PnMesas1->property("Tag").toInt() == 1 ? PnMesas1 : PnMesas2;
    if (BtActiva->text() == u"Desactiva") {
        actual->hide();
        BtActiva->setText(QStringLiteral("Activa"));
    } else {
        actual->show();
        actual->raise();
        actual->update();
        BtActiva->setText(QStringLiteral("Desactiva"));
    }
}

void TFHelpPubCons::FlechaRClick()
{
    PnMesas1->setProperty("Tag", 0);
    PnMesas2->setProperty("Tag", 1);
    PnMesas1->hide();
    PnMesas2->show();
    PnMesas2->raise();
}

void TFHelpPubCons::FlechaIClick()
{
    PnMesas1->setProperty("Tag", 1);
    PnMesas2->setProperty("Tag", 0);
    PnMesas2->hide();
    PnMesas1->show();
    PnMesas1->raise();
}
