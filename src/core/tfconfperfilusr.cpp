/*
 * Turns a group's access string into check boxes and back. The constructor builds the panels, then
 * the boxes, and Conecta decides which panels a click shows or hides. CargaCfg ticks the boxes and
 * remembers the group code; BitBtn1Click rebuilds the whole string and saves it under that code.
 * Positions 1 to 7 belong to the top menus, and item n sits at position n + 7. Panels are only
 * navigation: a ticked box counts in the save even while its panel is hidden.
 */
#include "core/tfconfperfilusr.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/menuprincipal.h"
#include "core/seguridad.h"
#include "core/sesion.h"
#include "core/texto.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tfconfperfilusr_detail {

// The first-level panel of each top menu.
const struct {
    // Row order must match ChM1 to ChM7, because the constructor takes row i for top-menu box i:
    // the fifth row makes ChM5 open PnE1.
    const char* menu;
    const char* panel;
} kPrimerNivel[] = {{"Archivos1", "PnA1"}, {"Transacciones", "PnB1"}, {"Procesos1", "PnC1"}, {"Ajustes1", "PnD2"},
                    {"Reportes1", "PnE1"}, {"Graficas1", "PnG1"},     {"Utilidades1", "PnF1"}};

// The panel of each branch's submenu, and the box whose tick shows it (two
// pairs of boxes share one panel and test only one box of the pair).
const struct {
    const char* submenu;
    const char* panel;
    const char* caja;   // the box tested; "" = the submenu's own box
} kSubPaneles[] = {
    {"Chb1", "PnA2", ""},    {"Chb3", "PnA3", ""},      {"Chb5", "PnA4", ""},     {"chb208", "PnA10", ""},
    {"Chb6", "PnA9", ""},    {"Chb134", "PnA9", "Chb6"}, {"Chb32", "PnB2", ""},    {"Chb33", "PnB3", ""},
    {"Chb69", "PnE2", ""},   {"Chb70", "PnE3", ""},     {"Chb171", "PnE4", ""},   {"Chb170", "PnE6", ""},
    {"Chb73", "PnE6", "Chb170"}, {"Chb74", "PnE8", ""}, {"Chb75", "PnE9", ""},    {"Chb76", "PnEA", ""},
    {"Chb206", "PnED", ""},  {"Chb114", "PnF2", ""},    {"Chb115", "PnF3", ""},   {"EstacionalidaddeVenta1", "PnG2", ""},
    {"Chb133", "PnE7", ""},
};

// Boxes the editor has beyond the menu's items; the access-string position of
// "Param. Centralizacion Contable" has no box.
const struct {
    const char* panel;
    const char* nombre;
    const char* titulo;
} kCajasPropias[] = {{"PnF3", "Chbox121", "Importar Inventario de M.Primas"}, {"PnF1", "Chb300", "Reservado"}};
const char* const kSinCaja = "Chb117";

// A box's item number: the digits after its first three characters (loading)
// or all digits of its name (saving); the same for the names the editor has.
int NumeroAlCargar(const QString& nombre) { return ExtraeDigitos(nombre.mid(3)).left(9).toInt(); }
// Nine digits always fit an int, and a name without digits gives 0. Chbox121 gives 121 both ways,
// although loading sees only "ox121".
int NumeroAlGrabar(const QString& nombre) { return ExtraeDigitos(nombre).left(9).toInt(); }

QString NombreCaja(const QString& item)
{
    // The customers' box keeps the name it always had.
    return item == QLatin1String("Chb3") ? QStringLiteral("ChB3") : item;
}

}  // namespace tfconfperfilusr_detail

TFConfPerfilUsr::TFConfPerfilUsr(QWidget* parent) : QDialog(parent), autor_(CodigoUsuario)
{
    namespace d = tfconfperfilusr_detail;
    setObjectName(QStringLiteral("FConfPerfilUsr"));
    setWindowTitle(QStringLiteral("Configura perfiles de usuarios"));

    // The top-menu boxes in the first column.
    QCheckBox** menus[] = {&ChM1, &ChM2, &ChM3, &ChM4, &ChM5, &ChM6, &ChM7};
    const char* titulos[] = {"Archivos", "Transacciones", "Procesos", "Auditoria", "Reportes", "Graficos", "Utilidades"};
    for (int i = 0; i < 7; ++i) {
        auto* c = new QCheckBox(QString::fromLatin1(titulos[i]), this);
        c->setObjectName(QStringLiteral("ChM%1").arg(i + 1));
        c->setGeometry(12, 16 + i * 28, 160, 24);
        *menus[i] = c;
        menus_.append(c);
    }

    // Branch panels at fixed places: first level, submenus, the last level.
    const auto panel = [this](const QString& nombre, int x) {
        auto* p = new QFrame(this);
        p->setObjectName(nombre);
        p->setFrameShape(QFrame::StyledPanel);
        // Panels of one column share the same rectangle, so the click handlers hide the old one
        // before showing another.
        p->setGeometry(x, 8, 270, 600);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(6, 4, 6, 4);
        l->setSpacing(0);
        l->addStretch(1);
        paneles_.append(p);
        porNombre_.insert(nombre, p);
        return p;
    };
    QHash<QString, QString> panelDe;   // menu or submenu -> the panel its items go in
    for (const auto& n : d::kPrimerNivel)
        panelDe.insert(QString::fromLatin1(n.menu), panel(QString::fromLatin1(n.panel), 180)->objectName());
    for (const auto& s : d::kSubPaneles) {
        const QString nombre = QString::fromLatin1(s.panel);
        // PnA9 and PnE6 occur in two rows; the second row reuses the frame already made. PnE7 gets
        // a third column because its box opens it without hiding the others.
        if (!porNombre_.contains(nombre))
            panel(nombre, nombre == QLatin1String("PnE7") ? 720 : 455);
        panelDe.insert(QString::fromLatin1(s.submenu), nombre);
    }

    // One box per numbered item, in the panel of its nearest branch.
    for (const ItemMenuPrincipal& it : MenuPrincipal::Items()) {
        const QString nombre = QString::fromLatin1(it.nombre);
        if (NumeroItemMenu(nombre) < 0 || nombre == QLatin1String(d::kSinCaja))
            continue;
        QString rama = MenuPrincipal::Padre(nombre);
        // Climbs until an ancestor owns a panel, so an item under an unlisted submenu of Chb1
        // still lands in PnA2. With no such ancestor the item gets no box.
        while (!rama.isEmpty() && !panelDe.contains(rama))
            rama = MenuPrincipal::Padre(rama);
        if (rama.isEmpty())
            continue;
        const QString enPanel = panelDe.value(rama);
        Conecta(CreaCaja(porNombre_.value(enPanel), d::NombreCaja(nombre), QString::fromUtf8(it.titulo)), enPanel);
    }
    for (const auto& c : d::kCajasPropias) {
        const QString enPanel = QString::fromLatin1(c.panel);
        Conecta(CreaCaja(porNombre_.value(enPanel), QString::fromLatin1(c.nombre), QString::fromUtf8(c.titulo)),
                enPanel);
    }

    // A top-menu box shows its first-level panel while it is ticked.
    for (int i = 0; i < 7; ++i) {
        QCheckBox* c = menus_[i];
        const QString primero = QString::fromLatin1(d::kPrimerNivel[i].panel);
        // clicked, unlike toggled, is not emitted by setChecked, so CargaCfg can fill the boxes
        // without opening panels.
        connect(c, &QCheckBox::clicked, this, [this, c, primero] {
            OcultaPaneles();
            if (c->isChecked())
                porNombre_.value(primero)->show();
        });
    }

    PnCargaCnfg = new QLabel(QStringLiteral("Cargando configuracion . . ."), this);
    PnCargaCnfg->setObjectName(QStringLiteral("PnCargaCnfg"));
    PnCargaCnfg->setAlignment(Qt::AlignCenter);
    PnCargaCnfg->setFrameShape(QFrame::Panel);
    PnCargaCnfg->setAutoFillBackground(true);
    PnCargaCnfg->setGeometry(300, 280, 400, 60);
    PnCargaCnfg->hide();

    BitBtn1 = new QPushButton(QStringLiteral("&Grabar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(12, 560, 150, 32);
    BitBtn2 = new QPushButton(QStringLiteral("&Abandona"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(12, 600, 150, 32);
    AlPulsar(BitBtn1, this, &TFConfPerfilUsr::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(1000, 640);
    setWindowTitle(ModoLlamada);
    OcultaPaneles();
}

QCheckBox* TFConfPerfilUsr::CreaCaja(QFrame* panel, const QString& nombre, const QString& titulo)
{
    auto* c = new QCheckBox(titulo, panel);
    c->setObjectName(nombre);
    // The panel's layout ends in a stretch; inserting before it keeps the boxes packed at the top
    // in creation order.
    auto* l = static_cast<QVBoxLayout*>(panel->layout());
    l->insertWidget(l->count() - 1, c);
    cajas_.append(c);
    return c;
}

// Gives a box at most one click behaviour: toggle PnE7, open a submenu, or close panels opened
// from a neighbour. Needs all panels to exist already, since it looks their names up here.
void TFConfPerfilUsr::Conecta(QCheckBox* caja, const QString& panel)
{
    namespace d = tfconfperfilusr_detail;
    const QString nombre = caja->objectName();
    // The third character picks the menu: PnA4 gives PnA1 and PnEA gives PnE1. PnD2 would give
    // PnD1, which does not exist, so it falls back to PnD2 itself.
    const QString primerNivel = QStringLiteral("Pn") + panel.mid(2, 1) + QStringLiteral("1");
    const QString primero = porNombre_.contains(primerNivel) ? primerNivel : QStringLiteral("PnD2");
    if (nombre == QLatin1String("Chb133")) {
        // Inside the sales reports: only its own panel follows it.
        connect(caja, &QCheckBox::clicked, this, [this, caja] { porNombre_.value(QStringLiteral("PnE7"))->setVisible(caja->isChecked()); });
        return;
    }
    for (const auto& s : d::kSubPaneles) {
        if (nombre.compare(QLatin1String(s.submenu), Qt::CaseInsensitive) != 0 &&
            !(nombre == QLatin1String("ChB3") && QLatin1String(s.submenu) == QLatin1String("Chb3")))
            continue;
        const QString probada = QString::fromLatin1(s.caja);
        const QString sub = QString::fromLatin1(s.panel);
        connect(caja, &QCheckBox::clicked, this, [this, caja, probada, primero, sub] {
            // Looked up at click time, so the tested box may be created after this one. Clicking
            // Chb134 shows PnA9 only if Chb6 is ticked, whatever its own tick.
            QCheckBox* c = probada.isEmpty() ? caja : findChild<QCheckBox*>(probada);
            AbreRama(c, primero, sub);
        });
        return;
    }
    // A plain item in PnA1 or PnF1 closes every submenu beside it; one in PnE6 or PnE8 closes only
    // PnE7, so its own panel stays open.
    if (panel == QLatin1String("PnA1") || panel == QLatin1String("PnF1"))
        connect(caja, &QCheckBox::clicked, this, [this, primero] { OcultaPaneles(primero); });
    else if (panel == QLatin1String("PnE6") || panel == QLatin1String("PnE8"))
        connect(caja, &QCheckBox::clicked, this, [this] { porNombre_.value(QStringLiteral("PnE7"))->hide(); });
}

void TFConfPerfilUsr::OcultaPaneles(const QString& excepto)
{
    for (QFrame* p : paneles_)
        if (p->objectName() != excepto)
            p->hide();
}

// An unticked or missing box leaves the submenu closed. The first-level panel is merely spared
// from hiding, never shown here.
void TFConfPerfilUsr::AbreRama(QCheckBox* caja, const QString& primerNivel, const QString& panel)
{
    OcultaPaneles(primerNivel);
    if (caja && caja->isChecked())
        porNombre_.value(panel)->show();
}

QFrame* TFConfPerfilUsr::Panel(const QString& nombre) const { return porNombre_.value(nombre); }

void TFConfPerfilUsr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

// repaint draws the notice at once; a queued update would wait until the load had finished. Hiding
// the panels afterwards makes the editor start with no branch open, whatever is ticked.
void TFConfPerfilUsr::FormActivate()
{
    PnCargaCnfg->show();
    PnCargaCnfg->raise();
    PnCargaCnfg->repaint();
    Permisos = QString(256, u'0');
    CargaCfg();
    OcultaPaneles();
    PnCargaCnfg->hide();
}

// TLoginsGrps must stand on the group to edit when this runs, since the code and the string are
// taken from its current record.
void TFConfPerfilUsr::CargaCfg()
{
    TTable& grupos = Dt1->TLoginsGrps;
    codigoGrupo_ = grupos.FieldByName(QStringLiteral("Codigo")).AsString();
    const QString cadena =
        CodificaTexto(grupos.FieldByName(QStringLiteral("String")).AsString(), TextoClave(ClaveTexto::Permisos), -1);
    for (int i = 0; i < 7; ++i)
        menus_[i]->setChecked(i < cadena.size() && cadena[i] == u'1');
    // p counts from 1, so Chb133 is read at position 140, index 139. A box whose position lies
    // past the end of the string keeps its state.
    for (int p = 8; p <= cadena.size(); ++p)
        for (QCheckBox* c : cajas_)
            if (tfconfperfilusr_detail::NumeroAlCargar(c->objectName()) == p - 7)
                c->setChecked(cadena[p - 1] == u'1');
}

void TFConfPerfilUsr::BitBtn1Click()
{
    // Starting from zeros, any position without a ticked box is saved as '0', including 124, the
    // place of Chb117.
    Permisos = QString(256, u'0');
    for (int i = 0; i < 7; ++i)
        Permisos[i] = menus_[i]->isChecked() ? u'1' : u'0';
    for (QCheckBox* c : cajas_) {
        const int posicion = tfconfperfilusr_detail::NumeroAlGrabar(c->objectName()) + 7;
        // If two boxes share a number, one tick is enough to set it. The bound keeps the write
        // inside the string: Chb300 would need position 307 and is left out.
        if (c->isChecked() && posicion <= 256)
            Permisos[posicion - 1] = u'1';
    }
    // The group the editor was opened on, whatever the shared cursor did since.
    if (!GrabaPermisosGrupo(codigoGrupo_, Permisos, autor_)) {
        Mensajes::Aviso(QStringLiteral("Solo un administrador puede cambiar los permisos de un grupo. Verifique."));
        return;
    }
    Dt1->TLoginsGrps.Refresh();
    Mensajes::Informa(QStringLiteral("Datos grabados con exito."));
    accept();
}
