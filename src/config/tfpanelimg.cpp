/*
 * Edits eight picture paths of the parameters row, each written as soon as it is chosen or
 * removed. FormActivate loads the paths, and both buttons of a row end in Graba, which stores one
 * field and then updates its edit. Salon numbers run from 1 to 8 while the widget lists start at
 * 0, hence the n - 1 throughout.
 */
#include "config/tfpanelimg.h"

#include "config/imagenesconfig.h"
#include "core/datos.h"
#include "core/tablas.h"
#include "platform/formas.h"
#include "platform/table.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFPanelimg::TFPanelimg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FPanelimg"));
    setWindowTitle(QStringLiteral("Seleccion de Fotografia"));
    auto* l = new QGridLayout(this);
    for (int n = 1; n <= 8; ++n) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("EdPath%1").arg(n));
        e->setReadOnly(true);
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("SpFoto%1").arg(n));
        b->setText(QStringLiteral("..."));
        auto* q = new QPushButton(QStringLiteral("Quitar Fotografia"), this);
        q->setObjectName(QStringLiteral("BtQuitaFoto%1").arg(n));
        q->setAutoDefault(false);
        l->addWidget(new QLabel(QStringLiteral("%1)").arg(n), this), n - 1, 0);
        l->addWidget(new QLabel(QStringLiteral("Path:"), this), n - 1, 1);
        l->addWidget(e, n - 1, 2);
        l->addWidget(b, n - 1, 3);
        l->addWidget(q, n - 1, 4);
        EdPath << e;
        SpFoto << b;
        BtQuitaFoto << q;
        // n is captured by value, so each button keeps its own salon number after the loop has
        // moved on.
        connect(b, &QToolButton::clicked, this, [this, n] { EjecutaProtegido([this, n] { SpFotoClick(n); }); });
        connect(q, &QPushButton::clicked, this, [this, n] { EjecutaProtegido([this, n] { BtQuitaFotoClick(n); }); });
    }
    BitAcepta = new QPushButton(QStringLiteral("Aceptar"), this);
    BitAcepta->setObjectName(QStringLiteral("BitAcepta"));
    l->addWidget(BitAcepta, 8, 4);
    l->setColumnStretch(2, 1);
    // Only closes the dialog: by then each change is already in the table, and closing it another
    // way does not undo them.
    connect(BitAcepta, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(640, 330);
}

QString TFPanelimg::CampoFondo(int n)
{
    return n == 1 ? QStringLiteral("PathFondo") : QStringLiteral("PathFondo%1").arg(n);
}

void TFPanelimg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFPanelimg::FormActivate()
{
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    for (int n = 1; n <= 8; ++n)
        EdPath[n - 1]->setText(p.FieldByName(CampoFondo(n)).AsString());
    BitAcepta->setFocus();
}

void TFPanelimg::Graba(int n, const QString& ruta)
{
    TTable& p = Dt1->TPGenerales;
    p.First();
    // The second argument tells EscribeFila whether the table has no row yet. The edit is set
    // after the write, so if the write throws it goes on showing the previous path.
    EscribeFila(p, p.IsEmpty(), [&] { p.FieldByName(CampoFondo(n)) = ruta; });
    EdPath[n - 1]->setText(ruta);
}

void TFPanelimg::SpFotoClick(int n)
{
    QString ruta;
    // When EligeImagen returns false nothing is written and the stored path stays.
    if (EligeImagen(this, ruta))
        Graba(n, ruta);
    BitAcepta->setFocus();
}

// Removing a picture is storing an empty path; the picture file itself is not touched.
void TFPanelimg::BtQuitaFotoClick(int n) { Graba(n, QString()); }
