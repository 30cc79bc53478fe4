#include "config/tfmntcategorias.h"

#include "config/imagenesconfig.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/sesion.h"
#include "core/tablas.h"
#include "platform/controles.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/table.h"

#include <QDate>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfmntcategorias_detail {

const char* const kDefecto[] = {"Preparados", "Ensaladas", "Postres",     "Bebidas",      "Cervezas",
                                "Vinos",      "Licores",   "Tragos",      "Carnes",       "Mariscos",
                                "Pescados",   "Aves",      "Pastas",      "Parrilladas",  "Vegetarianos",
                                "Salsas",     "Agregados", "Tablas",      "Bajativos",    "Otros"};

QString CampoFoto(int n) { return QStringLiteral("PathJPG%1").arg(n); }

}  // namespace tfmntcategorias_detail

TFMntCategorias::TFMntCategorias(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMntCategorias"));
    setWindowTitle(QStringLiteral("Definicion Botonera"));

    auto* gNombres = new QGroupBox(QStringLiteral("Definicion de categorias"), this);
    auto* lNombres = new QGridLayout(gNombres);
    lNombres->setVerticalSpacing(1);
    for (int i = 0; i < 40; ++i) {
        auto* e = new QLineEdit(gNombres);
        e->setObjectName(QStringLiteral("EdCateg%1").arg(i + 1));
        e->setMaxLength(30);
        auto* b = new QToolButton(gNombres);
        b->setObjectName(QStringLiteral("BtFoto%1").arg(i + 1));
        b->setText(QString::number(i + 1));
        b->setIconSize(QSize(16, 16));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedWidth(44);
        b->setFocusPolicy(Qt::NoFocus);
        const int columna = (i / 20) * 3;
        lNombres->addWidget(new QLabel(QStringLiteral("Com. Categoria %1:").arg(i + 1), gNombres), i % 20, columna);
        lNombres->addWidget(e, i % 20, columna + 1);
        lNombres->addWidget(b, i % 20, columna + 2);
        EdCateg << e;
        BtFoto << b;
        connect(b, &QToolButton::clicked, this, [this, i] { EjecutaProtegido([this, i] { BtFotoClick(i + 1); }); });
    }

    PnFotografia = new QFrame(this);
    PnFotografia->setObjectName(QStringLiteral("PnFotografia"));
    PnFotografia->setFrameShape(QFrame::StyledPanel);
    EdPathFoto = new QLineEdit(PnFotografia);
    EdPathFoto->setObjectName(QStringLiteral("EdPathFoto"));
    EdPathFoto->setReadOnly(true);
    SpBuscaFoto = LupaControl(PnFotografia, "SpBuscaFoto", {}, true);
    ImgFoto = new QLabel(PnFotografia);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFixedSize(96, 96);
    ImgFoto->setAlignment(Qt::AlignCenter);
    ImgFoto->setFrameShape(QFrame::Box);
    auto* nota = new QLabel(QStringLiteral("La imagen debe tener como maximo 256 colores\ny medir como maximo 48 x 48."),
                            PnFotografia);
    BtQuitaFoto = new QPushButton(QStringLiteral("Quitar Fotografia"), PnFotografia);
    BtQuitaFoto->setObjectName(QStringLiteral("BtQuitaFoto"));
    BtAceptaFoto = new QPushButton(QStringLiteral("Aceptar"), PnFotografia);
    BtAceptaFoto->setObjectName(QStringLiteral("BtAceptaFoto"));
    auto* lFoto = new QGridLayout(PnFotografia);
    lFoto->addWidget(new QLabel(QStringLiteral("Fotografia"), PnFotografia), 0, 0, 1, 3);
    lFoto->addWidget(new QLabel(QStringLiteral("Path:"), PnFotografia), 1, 0);
    lFoto->addWidget(EdPathFoto, 1, 1);
    lFoto->addWidget(SpBuscaFoto, 1, 2);
    lFoto->addWidget(ImgFoto, 2, 0, 1, 2, Qt::AlignLeft);
    lFoto->addWidget(nota, 3, 0, 1, 3);
    lFoto->addWidget(BtQuitaFoto, 4, 0, 1, 2);
    lFoto->addWidget(BtAceptaFoto, 4, 2);
    PnFotografia->hide();

    BitOk = new QPushButton(QStringLiteral("Ok."), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    BitAbandona->setObjectName(QStringLiteral("BitAbandona"));
    BtDefecto = new QPushButton(QStringLiteral("Asignar Categorias x defecto"), this);
    BtDefecto->setObjectName(QStringLiteral("BtDefecto"));
    BtEnlaces = new QPushButton(QStringLiteral("Quitar enlaces rotos"), this);
    BtEnlaces->setObjectName(QStringLiteral("BtEnlaces"));
    LbProgreso = new QLabel(this);
    LbProgreso->setObjectName(QStringLiteral("LbProgreso"));
    LbProgreso->hide();
    BtQuitaFotos = new QPushButton(QStringLiteral("Quitar fotografias"), this);
    BtQuitaFotos->setObjectName(QStringLiteral("BtQuitaFotos"));
    BtLimpia = new QPushButton(QStringLiteral("Limpiar Categorias"), this);
    BtLimpia->setObjectName(QStringLiteral("BtLimpia"));
    for (QPushButton* b : {BitOk, BitAbandona, BtDefecto, BtEnlaces, BtQuitaFotos, BtLimpia, BtQuitaFoto, BtAceptaFoto})
        b->setAutoDefault(false);

    auto* derecha = new QVBoxLayout;
    derecha->addWidget(PnFotografia);
    derecha->addStretch(1);
    for (QWidget* w : {static_cast<QWidget*>(BtDefecto), static_cast<QWidget*>(BtLimpia),
                       static_cast<QWidget*>(BtEnlaces), static_cast<QWidget*>(LbProgreso),
                       static_cast<QWidget*>(BtQuitaFotos), static_cast<QWidget*>(BitOk),
                       static_cast<QWidget*>(BitAbandona)})
        derecha->addWidget(w);
    auto* l = new QHBoxLayout(this);
    l->addWidget(gNombres, 1);
    l->addLayout(derecha);

    AlPulsar(SpBuscaFoto, this, &TFMntCategorias::SpBuscaFotoClick);
    AlPulsar(BtAceptaFoto, this, &TFMntCategorias::BtAceptaFotoClick);
    AlPulsar(BtQuitaFoto, this, &TFMntCategorias::BtQuitaFotoClick);
    AlPulsar(BitOk, this, &TFMntCategorias::BitOkClick);
    connect(BitAbandona, &QPushButton::clicked, this, &QDialog::reject);
    AlPulsar(BtDefecto, this, &TFMntCategorias::BtDefectoClick);
    AlPulsar(BtEnlaces, this, &TFMntCategorias::BtEnlacesClick);
    AlPulsar(BtQuitaFotos, this, &TFMntCategorias::BtQuitaFotosClick);
    AlPulsar(BtLimpia, this, &TFMntCategorias::BtLimpiaClick);

    setFixedSize(980, 640);
}

QStringList TFMntCategorias::NombresPorDefecto()
{
    QStringList r;
    for (const char* n : tfmntcategorias_detail::kDefecto)
        r << QLatin1String(n);
    return r;
}

void TFMntCategorias::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ActivaAlMostrar(this, activada_);
}

void TFMntCategorias::FormActivate()
{
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    for (int n = 1; n <= 40; ++n) {
        EdCateg[n - 1]->setText(p.FieldByName(QStringLiteral("Categ%1").arg(n)).AsString());
        MuestraFotoBoton(n);
    }
    iSelBoton = 0;
    EdCateg[0]->setFocus();
}

void TFMntCategorias::MuestraFotoBoton(int n)
{
    const QPixmap foto = ImagenConfig(Dt1->TPGenerales.FieldByName(tfmntcategorias_detail::CampoFoto(n)).AsString());
    BtFoto[n - 1]->setIcon(foto.isNull() ? QIcon() : QIcon(foto));
}

void TFMntCategorias::BtFotoClick(int n)
{
    iSelBoton = n;
    const QString ruta = Dt1->TPGenerales.FieldByName(tfmntcategorias_detail::CampoFoto(n)).AsString();
    EdPathFoto->setText(ruta);
    MuestraImagen(ImgFoto, ImagenConfig(ruta));
    PnFotografia->show();
}

void TFMntCategorias::SpBuscaFotoClick()
{
    QString ruta;
    if (!EligeImagen(this, ruta))
        return;
    EdPathFoto->setText(ruta);
    MuestraImagen(ImgFoto, ImagenConfig(ruta));
}

void TFMntCategorias::GrabaFoto(int n, const QString& ruta)
{
    TTable& p = Dt1->TPGenerales;
    p.First();
    EscribeFila(p, p.IsEmpty(), [&] { p.FieldByName(tfmntcategorias_detail::CampoFoto(n)) = ruta; });
}

void TFMntCategorias::BtAceptaFotoClick()
{
    if (iSelBoton < 1)
        return;
    GrabaFoto(iSelBoton, EdPathFoto->text());
    PnFotografia->hide();
    MuestraFotoBoton(iSelBoton);
}

void TFMntCategorias::BtQuitaFotoClick()
{
    if (iSelBoton < 1)
        return;
    GrabaFoto(iSelBoton, QString());
    EdPathFoto->clear();
    ImgFoto->clear();
    BtFoto[iSelBoton - 1]->setIcon(QIcon());
}

void TFMntCategorias::BitOkClick()
{
    TTable& p = Dt1->TPGenerales;
    p.First();
    EscribeFila(p, p.IsEmpty(), [&] {
        for (int n = 1; n <= 40; ++n)
            p.FieldByName(QStringLiteral("Categ%1").arg(n)) = EdCateg[n - 1]->text();
        p.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
    });
    CopiaNombresCategorias(p);
    accept();
}

void TFMntCategorias::BtDefectoClick()
{
    const QString pregunta = QStringLiteral(
        "** ATENCION\n\rSi ya ha definido nombres para la botonera de categorias, estos seran\n\reliminados y "
        "remplazados por los nombres asignados por defecto.\n\r\n\rSi no desea realmente cambiar el nombre de sus "
        "categorias, abandone esta operacion.\n\r\n\rDesea llebar a cabo este cambio . . . ?");
    if (Mensajes::Muestra(pregunta, {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) != Mensajes::Ok)
        return;
    const QStringList nombres = NombresPorDefecto();
    for (int i = 0; i < nombres.size(); ++i)
        EdCateg[i]->setText(nombres[i]);
}

void TFMntCategorias::BtLimpiaClick()
{
    for (QLineEdit* e : EdCateg)
        e->clear();
}

void TFMntCategorias::BtEnlacesClick()
{
    BtEnlaces->setEnabled(false);
    LbProgreso->show();
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    for (int n = 1; n <= 40; ++n) {
        const QString campo = tfmntcategorias_detail::CampoFoto(n);
        const QString ruta = p.FieldByName(campo).AsString();
        if (!ruta.trimmed().isEmpty() && QFileInfo(RutaArchivoDatos(ruta)).isFile())
            continue;
        LbProgreso->setText(QStringLiteral("Quitando...%1").arg(n));
        LbProgreso->repaint();
        if (!ruta.isEmpty())   // an empty one is already as it should be
            EscribeFila(p, false, [&] { p.FieldByName(campo) = QString(); });
    }
    LbProgreso->hide();
    BtEnlaces->setEnabled(true);
}

void TFMntCategorias::BtQuitaFotosClick()
{
    BtQuitaFotos->setEnabled(false);
    TTable& p = Dt1->TPGenerales;
    p.First();
    for (int n = 1; n <= 40; ++n)
        EscribeFila(p, p.IsEmpty(), [&] { p.FieldByName(tfmntcategorias_detail::CampoFoto(n)) = QString(); });
    BtQuitaFotos->setEnabled(true);
}

void TFMntCategorias::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
