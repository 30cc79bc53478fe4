// The option pages of the sale-product editor: routing, happy hour, size
// names, button colours and picture, and the two accounts.
#include "inventory/tfartcompuesto.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "core/utilidades.h"
#include "inventory/plantillareceta.h"
#include "platform/colores.h"
#include "platform/controles.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/mensajes.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tfartcompuesto_opciones_detail {

// Monday comes first: entry i labels ChD[i], whose object name is ChD(i+1), so "Lunes" is ChD1 and
// "Domingo" ChD7.
const char* const kDias[] = {"Lunes", "Martes", "Miercoles", "Jueves", "Viernes", "Sabado", "Domingo"};
// Fallback captions for ChImpresora, one for each of the fields Impres1 to Impres7;
// NombraImpresoras walks both by the same index, so order and count must match.
const char* const kCaptions[] = {"Meson", "Cosina", "Cosina (2)", "Cocina (3)", "Cocina (4)", "Cocina (5)",
                                 "Cocina (6)"};
// The colour panels and the names they pass.
const char* const kPaneles[] = {"Rojo",   "Salmon", "Lima", "Amarillo", "Lila",  "Marron",
                                "Blanco", "Agua",   "Negro", "Verde",   "Oliva", "Azul"};

// A colour text's background, as the button panels will paint it.
void PintaColor(QLabel* l, const QString& texto)
{
    int bgr = 0;
    try {
        // ConvierteColor may throw on a text it does not accept. The text can come from a stored
        // field, so the exception stops here and the label is painted white instead of the page
        // failing to load.
        bgr = ConvierteColor(texto);
    } catch (const std::exception&) {
        bgr = 0xFFFFFF;
    }
    PintaFondo(l, ColorBgr(bgr));
    const QColor c = ColorBgr(bgr);
    QPalette p = l->palette();
    // The text takes the contrast of its background: black has lightness 0 and gets white letters,
    // white has 255 and gets black ones. The limit of 128 is also used for the buttons in
    // CreaPaginaColores.
    p.setColor(QPalette::WindowText, c.lightness() < 128 ? Qt::white : Qt::black);
    l->setPalette(p);
}

}  // namespace tfartcompuesto_opciones_detail

// Labels the seven printer boxes from the first row of TPGenerales. A blank name, a closed table
// or an empty one falls back to kCaptions, so if Impres2 is blank the second box reads "Cosina".
// First() moves the cursor of the shared table.
void TFArtCompuesto::NombraImpresoras()
{
    using namespace tfartcompuesto_opciones_detail;
    TTable& p = Dt1->TPGenerales;
    if (p.Active())
        p.First();
    for (int i = 0; i < 7; ++i) {
        const QString campo = QStringLiteral("Impres%1").arg(i + 1);
        const QString nombre = p.Active() && !p.IsEmpty() ? CampoTexto(p, campo).trimmed() : QString();
        ChImpresora[i]->setText(nombre.isEmpty() ? QString::fromLatin1(kCaptions[i]) : nombre);
    }
}

QWidget* TFArtCompuesto::CreaPaginaHappy()
{
    using namespace tfartcompuesto_opciones_detail;
    auto* hoja = new QWidget(this);
    auto* g = new QGridLayout(hoja);
    ChActivaHpy = new QCheckBox(QStringLiteral("Activa descuentos"), hoja);
    ChActivaHpy->setObjectName(QStringLiteral("ChActivaHpy"));
    // Both activation boxes start disabled, and BitAceptaPaginaClick disables them again on
    // leaving the page. ChActivaHora is enabled only through ChActivaHpyClick.
    ChActivaHpy->setEnabled(false);
    g->addWidget(ChActivaHpy, 0, 0, 1, 2);
    for (int i = 0; i < 7; ++i) {
        ChD[i] = new QCheckBox(QString::fromLatin1(kDias[i]), hoja);
        ChD[i]->setObjectName(QStringLiteral("ChD%1").arg(i + 1));
        g->addWidget(ChD[i], 1 + i, 0);
    }
    ChActivaHora = new QCheckBox(QStringLiteral("Activa Rango de Horas"), hoja);
    ChActivaHora->setObjectName(QStringLiteral("ChActivaHora"));
    ChActivaHora->setEnabled(false);
    g->addWidget(ChActivaHora, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Desde las:"), hoja), 2, 1);
    EdHDesde = EditControl(hoja, "EdHDesde", 5);
    g->addWidget(EdHDesde, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Hasta las:"), hoja), 3, 1);
    EdHHasta = EditControl(hoja, "EdHHasta", 5);
    g->addWidget(EdHHasta, 3, 2);
    g->addWidget(new QLabel(QStringLiteral("Descto."), hoja), 4, 1);
    EdDescto = EditControl(hoja, "EdDescto", 8);
    g->addWidget(EdDescto, 4, 2);
    g->addWidget(new QLabel(QStringLiteral("Comentario: "), hoja), 5, 1);
    EdComentario = EditControl(hoja, "EdComentario", 60);
    g->addWidget(EdComentario, 5, 2, 1, 2);
    BitAceptaHappy = BotonControl(hoja, "BitAceptaHappy", QStringLiteral("Aceptar"));
    g->addWidget(BitAceptaHappy, 9, 3);
    g->setRowStretch(10, 1);
    g->setColumnStretch(3, 1);
    // "00:00" yields the number 0, which EdHoraExit takes as an end time not yet entered.
    for (QLineEdit* e : {EdHDesde, EdHHasta})
        e->setText(QStringLiteral("00:00"));
    AlPulsar(ChActivaHpy, this, &TFArtCompuesto::ChActivaHpyClick);
    AlPulsar(ChActivaHora, this, &TFArtCompuesto::ChActivaHoraClick);
    AlPulsar(BitAceptaHappy, this, &TFArtCompuesto::BitAceptaPaginaClick);
    // editingFinished also fires when the focus merely leaves the edit, so the guard keeps
    // EdHoraExit from rewriting hours or showing its notice while the field is locked. The edit is
    // captured by value because the loop variable is gone when the signal arrives.
    for (QLineEdit* e : {EdHDesde, EdHHasta})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (!e->isReadOnly() && e->isEnabled())
                EjecutaProtegido([this, e] { EdHoraExit(e); });
        });
    connect(EdDescto, &QLineEdit::editingFinished, this,
            [this] { EdDescto->setText(FormateaNumero(EdDescto->text(), 3)); });
    return hoja;
}

QWidget* TFArtCompuesto::CreaPaginaTipos()
{
    using namespace tfartcompuesto_opciones_detail;
    auto* hoja = new QWidget(this);
    auto* g = new QGridLayout(hoja);
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QStringLiteral("Tipo %1:").arg(i + 1), hoja), i, 0);
        EdTipo[i] = EditControl(hoja, i == 0 ? "EdTipo1" : (i == 1 ? "EdTipo2" : "EdTipo3"), 20);
        g->addWidget(EdTipo[i], i, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("Ingrese el tipo de individualizacion que utilizara para este producto."),
                            hoja),
                 3, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Ej.: Tipo1: INDIVIDUAL,      Tipo2: MEDIANA..."), hoja), 4, 0, 1, 3);
    BitAceptaTipos = BotonControl(hoja, "BitAceptaTipos", QStringLiteral("Aceptar"));
    g->addWidget(BitAceptaTipos, 5, 2);
    g->setRowStretch(6, 1);
    g->setColumnStretch(2, 1);
    // This button runs the template's own accept, unlike the "Aceptar" of the happy hour and
    // picture pages, which only returns to the first tab. Plantilla must therefore exist before
    // this page is built.
    AlPulsar(BitAceptaTipos, Plantilla, &PlantillaReceta::BitAceptaClick);
    return hoja;
}

QWidget* TFArtCompuesto::CreaPaginaColores()
{
    using namespace tfartcompuesto_opciones_detail;
    auto* hoja = new QWidget(this);
    auto* v = new QVBoxLayout(hoja);
    auto* g = new QGridLayout;
    ChColorTxt = new QCheckBox(QStringLiteral("Color para Texto Boton"), hoja);
    ChColorTxt->setObjectName(QStringLiteral("ChColorTxt"));
    ChColorBtn = new QCheckBox(QStringLiteral("Color para fondo de Boton"), hoja);
    ChColorBtn->setObjectName(QStringLiteral("ChColorBtn"));
    StColorTxt = PanelControl(hoja, "StColorTxt", 160);
    StColorBtn = PanelControl(hoja, "StColorBtn", 160);
    g->addWidget(ChColorTxt, 0, 0);
    g->addWidget(StColorTxt, 0, 1);
    g->addWidget(ChColorBtn, 1, 0);
    g->addWidget(StColorBtn, 1, 1);
    v->addLayout(g);
    auto* paneles = new QGridLayout;
    int i = 0;
    for (const char* nombre : kPaneles) {
        auto* b = new QPushButton(QString::fromLatin1(nombre), hoja);
        b->setObjectName(QStringLiteral("Pn") + QString::fromLatin1(nombre));
        // Push buttons in a dialog are auto-default unless told otherwise, and Return could then
        // press a colour panel.
        b->setAutoDefault(false);
        b->setMinimumSize(80, 34);
        // There is no catch here as there is in PintaColor, so a name added to kPaneles must be
        // one that ConvierteColor accepts, or building the page throws.
        const QColor c = ColorBgr(ConvierteColor(QString::fromLatin1(nombre)));
        b->setStyleSheet(QStringLiteral("background: %1; color: %2")
                             .arg(c.name(), c.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
        // The captured pointer refers to a string literal, which lives as long as the program.
        // PoneColor receives the colour's name, so the name itself is the text that
        // BitOkColoresClick stores.
        connect(b, &QPushButton::clicked, this, [this, nombre] {
            EjecutaProtegido([this, nombre] { PoneColor(QString::fromLatin1(nombre)); });
        });
        // Four panels to a row: "Negro" has index 8 and lands in row 2, column 0.
        paneles->addWidget(b, i / 4, i % 4);
        ++i;
    }
    v->addLayout(paneles);
    auto* botones = new QHBoxLayout;
    BitColoresPers = BotonControl(hoja, "BitColoresPers", QStringLiteral("Colores Personalizados"));
    BitQuitarColores = BotonControl(hoja, "BitQuitarColores", QStringLiteral("Quitar Colores"));
    BitOkColores = BotonControl(hoja, "BitOkColores", QStringLiteral("&Ok."));
    botones->addWidget(BitColoresPers);
    botones->addWidget(BitQuitarColores);
    botones->addStretch();
    botones->addWidget(BitOkColores);
    v->addLayout(botones);
    v->addStretch();
    AlPulsar(BitColoresPers, this, &TFArtCompuesto::BitColoresPersClick);
    AlPulsar(BitQuitarColores, this, &TFArtCompuesto::QuitarColores);
    AlPulsar(BitOkColores, this, &TFArtCompuesto::BitOkColoresClick);
    return hoja;
}

QWidget* TFArtCompuesto::CreaPaginaFotografia()
{
    using namespace tfartcompuesto_opciones_detail;
    auto* hoja = new QWidget(this);
    auto* g = new QGridLayout(hoja);
    g->addWidget(new QLabel(QStringLiteral("Path:"), hoja), 0, 0);
    EdPath = EditControl(hoja, "EdPath", 255);
    g->addWidget(EdPath, 0, 1, 1, 2);
    BitCargaFoto = BotonControl(hoja, "BitCargaFoto", QStringLiteral("..."));
    g->addWidget(BitCargaFoto, 0, 3);
    ImgFoto = new QLabel(hoja);
    ImgFoto->setObjectName(QStringLiteral("ImgFoto"));
    ImgFoto->setFrameShape(QFrame::Box);
    // The size is fixed because MuestraFoto scales the picture to the label's current size; a
    // label that grew with its contents would change that measure.
    ImgFoto->setFixedSize(260, 200);
    ImgFoto->setAlignment(Qt::AlignCenter);
    g->addWidget(ImgFoto, 1, 0, 1, 2);
    BitQuitarFoto = BotonControl(hoja, "BitQuitarFoto", QStringLiteral("Quitar Fotografia"));
    g->addWidget(BitQuitarFoto, 1, 2, Qt::AlignTop);
    g->addWidget(new QLabel(QStringLiteral("Comentarios"), hoja), 2, 0);
    MemoComentarios = new QPlainTextEdit(hoja);
    MemoComentarios->setObjectName(QStringLiteral("MemoComentarios"));
    g->addWidget(MemoComentarios, 3, 0, 1, 4);
    BitAceptaFoto = BotonControl(hoja, "BitAceptaFoto", QStringLiteral("Aceptar"));
    g->addWidget(BitAceptaFoto, 4, 3);
    g->setColumnStretch(1, 1);
    AlPulsar(BitCargaFoto, this, &TFArtCompuesto::BitCargaFotoClick);
    AlPulsar(BitQuitarFoto, this, &TFArtCompuesto::BitQuitarFotoClick);
    AlPulsar(BitAceptaFoto, this, &TFArtCompuesto::BitAceptaPaginaClick);
    // A path typed by hand is shown when the edit is left; BitCargaFotoClick has to call
    // MuestraFoto itself.
    connect(EdPath, &QLineEdit::editingFinished, this, [this] { EjecutaProtegido([this] { MuestraFoto(); }); });
    return hoja;
}

QWidget* TFArtCompuesto::CreaPaginaContabilidad()
{
    using namespace tfartcompuesto_opciones_detail;
    auto* hoja = new QWidget(this);
    auto* g = new QGridLayout(hoja);
    // The edits, labels and buttons of both accounts must exist once CreaCuentas returns, since
    // the lines below place and connect them without creating them.
    CreaCuentas(g, hoja, QStringLiteral("Cuenta para Costo Venta"), 260, true);
    g->addWidget(BitModificaCuenta, 6, 0);
    g->addWidget(BitGrabaCuenta, 6, 1);
    g->setRowStretch(7, 1);
    g->setColumnStretch(2, 1);
    AlPulsar(BitModificaCuenta, this, &TFArtCompuesto::BitModificaCuentaClick);
    AlPulsar(BitGrabaCuenta, this, &TFArtCompuesto::BitGrabaCuentaClick);
    connect(SpCtaCmp, &QToolButton::clicked, this,
            [this] { EjecutaProtegido([this] { BuscaCuenta(EdCtaCmp, StNomCtaCmp); }); });
    connect(SpCtaExist, &QToolButton::clicked, this,
            [this] { EjecutaProtegido([this] { BuscaCuenta(EdCtaExist, StNomCtaExist); }); });
    // An edit that is hidden while it has the focus loses it and may fire this signal, so a hidden
    // edit is not validated. isHidden() looks at the edit's own state and does not become true
    // just because another tab is in front.
    connect(EdCtaCmp, &QLineEdit::editingFinished, this, [this] {
        if (!EdCtaCmp->isHidden())
            EjecutaProtegido([this] { ValidaCuenta(EdCtaCmp, StNomCtaCmp); });
    });
    connect(EdCtaExist, &QLineEdit::editingFinished, this, [this] {
        if (!EdCtaExist->isHidden())
            EjecutaProtegido([this] { ValidaCuenta(EdCtaExist, StNomCtaExist); });
    });
    // The page opens showing the accounts; BitModificaCuentaClick switches it to editing and
    // BitGrabaCuentaClick switches it back.
    MuestraEdicionCuentas(false);
    return hoja;
}

// Checking the box reveals ChExistInv, but unchecking it does not hide that box again.
void TFArtCompuesto::ChExistenciaClick()
{
    if (ChExistencia->isChecked())
        ChExistInv->show();
}

// While the box is checked, the stock edit is locked and keeps its text. Unchecking it resets the
// text to "0", and the edit accepts typing only if the template is in editing.
void TFArtCompuesto::ChExistInvClick()
{
    if (ChExistInv->isChecked()) {
        EdExistAct->setEnabled(false);
        EdExistAct->setReadOnly(true);
    } else {
        EdExistAct->setText(QStringLiteral("0"));
        EdExistAct->setEnabled(true);
        EdExistAct->setReadOnly(!Plantilla->Editando());
    }
}

void TFArtCompuesto::ChActivaHpyClick()
{
    const bool activo = ChActivaHpy->isChecked();
    const bool editando = Plantilla->Editando();
    // The days need both the active discount and editing, while the discount and comment edits
    // below follow the discount box alone.
    for (QCheckBox* c : ChD)
        c->setEnabled(activo && editando);
    for (QLineEdit* e : {EdDescto, EdComentario})
        e->setEnabled(activo);
    ChActivaHora->setEnabled(activo && editando);
    // The hours depend on both boxes, so they are worked out again here: unchecking the discount
    // greys them even though ChActivaHora may remain checked.
    ChActivaHoraClick();
}

void TFArtCompuesto::ChActivaHoraClick()
{
    const bool activo = ChActivaHora->isChecked() && ChActivaHpy->isChecked();
    for (QLineEdit* e : {EdHDesde, EdHHasta}) {
        e->setEnabled(activo);
        e->setStyleSheet(activo ? QString() : QStringLiteral("background: silver"));
    }
}

// Normalises the hour just left, then keeps the end from falling before the start. The hours are
// compared as plain numbers: 18:00 to 17:30 gives 1800 and 1730, so the notice appears, the end
// becomes 18:00 and the focus goes to the start. Equal hours pass. A range across midnight such as
// 22:00 to 02:00 is turned down the same way.
void TFArtCompuesto::EdHoraExit(QLineEdit* edit)
{
    edit->setText(ValidaHora(edit->text(), RelojVenta::Ahora()));
    const int desde = ExtraeDigitos(EdHDesde->text()).toInt();
    const int hasta = ExtraeDigitos(EdHHasta->text()).toInt();
    if (hasta >= desde)
        return;
    // An end of 00:00 counts as not entered: it silently takes the start hour, without the notice
    // and without moving the focus.
    if (hasta != 0)
        Mensajes::Aviso(QStringLiteral("Hora inicial es mayor que la hora final. Verifique."));
    EdHHasta->setText(EdHDesde->text());
    if (hasta != 0)
        EdHDesde->setFocus();
}

// The checked boxes choose the target: the text colour, the background colour, both, or nothing
// when neither is checked. Named panels and custom colours both arrive here.
void TFArtCompuesto::PoneColor(const QString& color)
{
    using tfartcompuesto_opciones_detail::PintaColor;
    if (ChColorTxt->isChecked()) {
        StColorTxt->setText(color);
        PintaColor(StColorTxt, color);
    }
    if (ChColorBtn->isChecked()) {
        StColorBtn->setText(color);
        PintaColor(StColorBtn, color);
    }
}

// Blanks only the checked colours and only on the screen. Once BitOkColoresClick stores the empty
// text, CargaColores shows it as the default colour.
void TFArtCompuesto::QuitarColores()
{
    if (ChColorTxt->isChecked())
        StColorTxt->clear();
    if (ChColorBtn->isChecked())
        StColorBtn->clear();
}

void TFArtCompuesto::CargaColores()
{
    using tfartcompuesto_opciones_detail::PintaColor;
    TTable& c = Dt1->TCompuesto;
    const bool hay = c.Active() && !c.IsEmpty();
    const QString txt = hay ? CampoTexto(c, QStringLiteral("ColorTxt")).trimmed() : QString();
    const QString btn = hay ? CampoTexto(c, QStringLiteral("ColorBtn")).trimmed() : QString();
    // The defaults are put in the labels as text, and BitOkColoresClick saves whatever the labels
    // hold, so accepting an untouched page stores "clBlack" and "clBtnFace" in fields that were
    // blank.
    StColorTxt->setText(txt.isEmpty() ? QStringLiteral("clBlack") : txt);
    StColorBtn->setText(btn.isEmpty() ? QStringLiteral("clBtnFace") : btn);
    PintaColor(StColorTxt, StColorTxt->text());
    PintaColor(StColorBtn, StColorBtn->text());
}

void TFArtCompuesto::BitColoresPersClick()
{
    const QColor c = QColorDialog::getColor(Qt::white, this);
    // A cancelled dialog returns an invalid colour, and the labels keep what they had.
    if (!c.isValid())
        return;
    // The text runs blue, green, red, the reverse of the usual web order. Red 255, green 128, blue
    // 0 becomes "$000080FF"; the padding to two digits keeps each component in its place.
    PoneColor(QStringLiteral("$00%1%2%3")
                  .arg(c.blue(), 2, 16, QLatin1Char('0'))
                  .arg(c.green(), 2, 16, QLatin1Char('0'))
                  .arg(c.red(), 2, 16, QLatin1Char('0'))
                  .toUpper());
}

void TFArtCompuesto::BitOkColoresClick()
{
    // Only a product being changed: while adding, "Aceptar" takes the colours.
    if (Plantilla->Modo() != u"Modifica")
        return;
    TTable& c = Dt1->TCompuesto;
    TransaccionDatos t(PathDatos);
    // The row is found and written through a cursor of its own, so the search does not move
    // TCompuesto, which the screen is showing. If the code is not found, nothing is written.
    CursorPropio propio(PathDatos, c.TableName, QStringLiteral("Codigo"));
    if (propio.tabla.FindKey({EdCodigo->text().trimmed()})) {
        EscribeFila(propio.tabla, false, [&] {
            // A "?" in the label stands for no colour and is stored as empty.
            propio.tabla.FieldByName(QStringLiteral("ColorTxt")) = StColorTxt->text() == u"?" ? QString() : StColorTxt->text();
            propio.tabla.FieldByName(QStringLiteral("ColorBtn")) = StColorBtn->text() == u"?" ? QString() : StColorBtn->text();
            propio.tabla.FieldByName(QStringLiteral("FecUpD")) = QDate::currentDate();
        });
    }
    t.Confirma();
    // The write went through another cursor, so the shared table has to be refreshed to show it,
    // and only after the transaction is confirmed.
    c.Refresh();
    PageControl1->setCurrentIndex(0);
}

void TFArtCompuesto::MuestraFoto()
{
    const QString ruta = EdPath->text().trimmed();
    QPixmap foto;
    if (!ruta.isEmpty() && QFile::exists(ruta))
        foto.load(ruta);   // a file that is no picture leaves the box empty
    // An empty path, a missing file and an unreadable image all end in a null pixmap and an empty
    // box. Otherwise the whole picture is fitted into 260 by 200: one of 1040 by 400 is shown at
    // 260 by 100.
    if (foto.isNull())
        ImgFoto->clear();
    else
        ImgFoto->setPixmap(foto.scaled(ImgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFArtCompuesto::BitCargaFotoClick()
{
    QStringList formatos;
    // The filter is built from the formats this Qt installation can read, giving a list such as
    // "*.png *.jpg", so image plugins decide what is offered.
    for (const QByteArray& f : QImageReader::supportedImageFormats())
        formatos << QStringLiteral("*.") + QString::fromLatin1(f);
    const QString ruta = QFileDialog::getOpenFileName(this, QStringLiteral("Carga de Archivo de imagen"), {},
                                                      QStringLiteral("Imagenes (%1)").arg(formatos.join(u' ')));
    if (ruta.isEmpty())
        return;
    EdPath->setText(ruta);
    QFile prueba(ruta);
    // Opening the file first lets the user be told that it cannot be read; MuestraFoto would just
    // leave the box empty.
    if (!prueba.open(QIODevice::ReadOnly)) {
        Mensajes::Error(QStringLiteral("No se puede abrir el archivo especificado (I/O error)."));
        return;
    }
    prueba.close();
    // setText does not emit editingFinished, so the connection made on EdPath will not show the
    // picture.
    MuestraFoto();
}

// Clears the path and the preview only; the image file stays on disk.
void TFArtCompuesto::BitQuitarFotoClick()
{
    EdPath->clear();
    ImgFoto->clear();
}

// Shared by the happy hour and picture pages. It writes nothing to the table: the values stay in
// their controls.
void TFArtCompuesto::BitAceptaPaginaClick()
{
    ChActivaHpy->setEnabled(false);
    ChActivaHora->setEnabled(false);
    PageControl1->setCurrentIndex(0);
}

void TFArtCompuesto::BitModificaCuentaClick()
{
    // Editing starts from the accounts on display, which discards anything left in the edits by an
    // earlier attempt.
    EdCtaCmp->setText(StCtaCmp->text());
    EdCtaExist->setText(StCtaExist->text());
    MuestraEdicionCuentas(true);
    EdCtaCmp->setFocus();
}

void TFArtCompuesto::BitGrabaCuentaClick()
{
    // Both accounts must be valid before either is written. If the first fails, the second is not
    // checked, and the page stays in editing.
    if (!ValidaCuenta(EdCtaCmp, StNomCtaCmp) || !ValidaCuenta(EdCtaExist, StNomCtaExist))
        return;
    // The code comes from the current row of TCompuesto and not from EdCodigo, so the accounts go
    // to the product the table stands on.
    const QString codigo = Dt1->TCompuesto.IsEmpty() ? QString() : CampoTexto(Dt1->TCompuesto, QStringLiteral("Codigo"));
    {
        // The inner block ends the transaction and closes the private cursor before TCompuesto is
        // refreshed below.
        TransaccionDatos t(PathDatos);
        CursorPropio propio(PathDatos, Dt1->TCompuesto.TableName, QStringLiteral("Codigo"));
        if (!codigo.isEmpty() && propio.tabla.FindKey({codigo}))
            EscribeFila(propio.tabla, false, [&] {
                propio.tabla.FieldByName(QStringLiteral("CodCuentaCmp")) = EdCtaCmp->text();
                propio.tabla.FieldByName(QStringLiteral("CodCtaExistencia")) = EdCtaExist->text();
            });
        t.Confirma();
    }
    Dt1->TCompuesto.Refresh();
    // The labels take the new accounts here because BitModificaCuentaClick copies them back into
    // the edits the next time.
    StCtaCmp->setText(EdCtaCmp->text());
    StCtaExist->setText(EdCtaExist->text());
    MuestraEdicionCuentas(false);
}
