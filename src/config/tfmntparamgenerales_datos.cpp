// Loading, saving and the field handlers of the general parameters, and its
// test e-mail.
#include "config/tfmntparamgenerales.h"

#include "cash/cierrediario.h"
#include "config/correoprueba.h"
#include "config/parametros.h"
#include "core/datos.h"
#include "core/globales.h"
#include "core/seguridad.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfhelptablas.h"
#include "platform/database.h"
#include "platform/formas.h"
#include "platform/formatos.h"
#include "platform/mensajes.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

namespace tfmntparamgenerales_datos_detail {

// The boxes and the flag each one stores.
struct CajaCampo {
    // A pointer to member, not to a widget: the tables are constant and shared, and each use binds
    // them to a form with this->*.
    QCheckBox* TFMntPAramGenerales::*caja;
    const char* campo;
};
// One table drives both directions: FormActivate ticks the boxes from it and BitAceptaClick writes
// them back, so a box listed here needs no other code to be loaded and saved. The column names are
// those of PGenerales and often differ from the box, as with ChManeja in "Campo4".
const CajaCampo kCajas[] = {{&TFMntPAramGenerales::ChObs, "ManejaObs"},
                            {&TFMntPAramGenerales::ChImprProp, "ImpPropina"},
                            {&TFMntPAramGenerales::ChManeja, "Campo4"},
                            {&TFMntPAramGenerales::ChCortar, "Campo3"},
                            {&TFMntPAramGenerales::ChbAbreMesa, "CajeroAbreMesa"},
                            {&TFMntPAramGenerales::ChbActEspera, "ActivEspera"},
                            {&TFMntPAramGenerales::ChbGarzPreCta, "NoPrecioCmd"},
                            {&TFMntPAramGenerales::ChActTiEspCmda, "ActTiEspCmda"},
                            {&TFMntPAramGenerales::ChCmdParcial, "CmdParcial"},
                            {&TFMntPAramGenerales::ChCierraAut, "CierraAutoMesa"},
                            {&TFMntPAramGenerales::ChActTiEspPago, "ActTiEspPago"},
                            {&TFMntPAramGenerales::ChActPConsmo, "ActPConsmo"},
                            {&TFMntPAramGenerales::ChRstAlternativa, "TipoReceta"},
                            {&TFMntPAramGenerales::ChAnticipoCaja, "GrabaAntCaja"},
                            {&TFMntPAramGenerales::ChVerMesas, "VerNumeroMesa"},
                            {&TFMntPAramGenerales::ChNoMasUnaCaja, "NoAbrirMCaja"},
                            {&TFMntPAramGenerales::ChCobrarAutMesa, "CobraAutMesa"},
                            {&TFMntPAramGenerales::ChCierraMesaAut, "CierraAutMesa"}};

// Texts stored as typed.
struct TextoCampo {
    // The box is read and written as plain text, so the same struct also serves the digits and the
    // issuer columns.
    QLineEdit* TFMntPAramGenerales::*edicion;
    const char* campo;
};
// Loaded and saved without trimming or conversion. The mail port is kept in the column
// "BodegaCpa"; EdBodCompra shows that column too but is not listed, so it is never written.
const TextoCampo kTextos[] = {{&TFMntPAramGenerales::sNombre, "Nombre"},
                              {&TFMntPAramGenerales::sDireccion, "Direccion"},
                              {&TFMntPAramGenerales::sTelefonos, "Telefono"},
                              {&TFMntPAramGenerales::EdBodVenta, "BodegaVta"},
                              {&TFMntPAramGenerales::EdLocal, "LocalVta"},
                              {&TFMntPAramGenerales::EdProd1, "CamProd1"},
                              {&TFMntPAramGenerales::EdProd2, "CamProd2"},
                              {&TFMntPAramGenerales::EdTipo1, "Tipo1"},
                              {&TFMntPAramGenerales::EdTipo2, "Tipo2"},
                              {&TFMntPAramGenerales::EdTipo3, "Tipo3"},
                              {&TFMntPAramGenerales::EdHappy, "Happy"},
                              {&TFMntPAramGenerales::EdServerSMTP, "Server"},
                              {&TFMntPAramGenerales::EdEmisor, "Emisor"},
                              {&TFMntPAramGenerales::EdDestina, "Destina"},
                              {&TFMntPAramGenerales::txtPuerto, "BodegaCpa"},
                              {&TFMntPAramGenerales::EdPath, "PathElect"}};

// Digits only.
const TextoCampo kDigitos[] = {{&TFMntPAramGenerales::EdPropina, "Propina"},
                               {&TFMntPAramGenerales::EdRefresca, "Refresca"},
                               {&TFMntPAramGenerales::EdTiEspera, "TiEspera"},
                               {&TFMntPAramGenerales::EdTiEspPago, "TiEspPago"},
                               {&TFMntPAramGenerales::EdTiEspCmda, "TiEspCmda"}};

// The issuer row.
const TextoCampo kEmpresa[] = {{&TFMntPAramGenerales::EdCodigo, "Codigo"},
                               {&TFMntPAramGenerales::EdDigito, "Digito"},
                               {&TFMntPAramGenerales::EdNombre, "Nombre"},
                               {&TFMntPAramGenerales::EdGiro, "GiroEmp"},
                               {&TFMntPAramGenerales::EdDireccion, "Direccion"},
                               {&TFMntPAramGenerales::EdTelefonos, "Telefono"},
                               {&TFMntPAramGenerales::EdComuna, "Comuna"},
                               {&TFMntPAramGenerales::EdCiudad, "Ciudad"},
                               {&TFMntPAramGenerales::EdCodActiv, "CodActEco"},
                               {&TFMntPAramGenerales::EdNResolucion, "NResolucion"},
                               {&TFMntPAramGenerales::EDFecResolucion, "FecResolucion"},
                               {&TFMntPAramGenerales::EdImpSalida, "ImpSalida"}};

// Entry i belongs to EdDescuentos[i], so the order here has to follow the order in which those
// boxes are created. Loading and saving both loop over exactly six.
const char* const kDescuentos[] = {"D5", "D10", "D15", "D20", "D25", "D30"};

// Only "1", spaces aside, counts as ticked; "0", blank or any other text reads as off.
bool Marcado(TTable& t, const char* campo)
{
    // IsEmpty comes first so that no field is read from a table without a row.
    return !t.IsEmpty() && t.FieldByName(QString::fromLatin1(campo)).AsString().trimmed() == QLatin1String("1");
}

// With no row yet every value reads as empty text, so the screen can open on an empty table and
// its first save create the row.
QString Campo(TTable& t, const char* campo)
{
    return t.IsEmpty() ? QString() : t.FieldByName(QString::fromLatin1(campo)).AsString();
}

// The counterpart of Marcado: what is written here is what it recognises when the row is loaded
// again.
QString Bandera(bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); }

// A stored RUT into body and check digit: at its dash when it has one (so a
// "K" survives), otherwise the last digit.
std::pair<QString, QString> PartesRut(const QString& rut)
{
    // The last dash counts, and only one character after it is kept, in upper case: "12345678-k"
    // gives "12345678" and "K".
    const qsizetype guion = rut.lastIndexOf(u'-');
    if (guion >= 0)
        return {ExtraeDigitos(rut.left(guion)), rut.mid(guion + 1).trimmed().left(1).toUpper()};
    // Without a dash the digits are split by position: "123456785" gives "12345678" and "5". A
    // blank text is kept away from ExtraeDigitos and stays blank.
    const QString d = rut.trimmed().isEmpty() ? QString() : ExtraeDigitos(rut);
    // For an empty d the length passed is -1, which QString::left answers with the whole, here
    // empty, string, so both parts come out empty.
    return {d.left(d.size() - 1), d.right(1)};
}

// The row's name of a code, through a cursor of its own; empty when none.
QString NombreDe(const QString& tabla, const QString& codigo)
{
    // A blank code is a normal case, an optional box left empty, and is answered without opening a
    // cursor.
    if (codigo.trimmed().isEmpty())
        return {};
    CursorPropio t(PathDatos, tabla, QStringLiteral("Codigo"));
    return t.tabla.FindKey({codigo.trimmed()}) ? t.tabla.FieldByName(QStringLiteral("Nombre")).AsString() : QString();
}

// The choice follows the stored row, not the box ChRstAlternativa: ticking that box does not
// change which table the product codes are looked up in until the row is saved.
QString TablaProductos()
{
    return ExtraeDigitos(Dt1->TPGenerales.FieldByName(QStringLiteral("TipoReceta")).AsString()) == QLatin1String("1")
               ? QStringLiteral("ICompuesto2")
               : QStringLiteral("ICompuesto");
}

// A number as a person types it in this screen: digits, the thousands
// separators the screen itself writes, and with decimales one decimal mark.
// An empty box is 0.
bool EsNumero(const QString& texto, bool decimales)
{
    // The separators come from the regional format, not from fixed characters. With "." for
    // thousands and "," for decimals, "1.234,5" passes when decimales is true and fails when it is
    // false. A sign is never accepted, so negative numbers are refused.
    const FormatoRegional& f = Formato();
    bool marca = false;
    for (const QChar c : texto.trimmed()) {
        // QChar::isDigit also accepts the digits of other scripts; the limit of 128 leaves only 0
        // to 9.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        // A thousands separator is refused once the decimal mark has been seen, so "1,234.5" fails
        // in the format of the example above.
        if (c == f.SeparadorMiles && !marca)
            continue;
        // marca admits a single decimal mark; a second one falls through to the refusal.
        if (decimales && c == f.SeparadorDecimal && !marca) {
            marca = true;
            continue;
        }
        return false;
    }
    return true;
}

}  // namespace tfmntparamgenerales_datos_detail

// Fills the whole screen from both rows, then sets the dependent controls and keeps the loaded VAT
// and counters for later comparison. The refresh has to come first, because TablaProductos and the
// checks made on saving read the same shared table.
void TFMntPAramGenerales::FormActivate()
{
    using namespace tfmntparamgenerales_datos_detail;
    Parametro1.clear();
    PageControl1->setCurrentIndex(0);
    TTable& p = Dt1->TPGenerales;
    // Rereads the row, so that values saved from another workstation are the ones shown.
    p.Refresh();
    p.First();
    TTable& e = Dt1->TDatEmpresa;
    e.Refresh();
    e.First();

    const auto [cuerpo, digito] = PartesRut(Campo(p, "RutEmp"));
    sRutP->setText(cuerpo);
    sDigito->setText(digito);
    for (const auto& t : kTextos)
        (this->*t.edicion)->setText(Campo(p, t.campo));
    // 587 is the standard mail submission port. It is only proposed in the box and reaches the row
    // if the user accepts.
    if (txtPuerto->text().trimmed().isEmpty())
        txtPuerto->setText(QStringLiteral("587"));
    EdBodCompra->setText(Campo(p, "BodegaCpa"));
    EdDspLocal->setText(NombreDe(QStringLiteral("Locales"), EdLocal->text()));
    // Each counter is kept in the same text its box receives. AsignaContador is later given both,
    // and equal texts mean the user left the counter alone.
    facturaCargada_ = TextoContador(Campo(p, "Factura"));
    boletaCargada_ = TextoContador(Campo(p, "Boleta"));
    guiaCargada_ = TextoContador(Campo(p, "GuiaDesp"));
    ordenCargada_ = TextoContador(Campo(p, "OrdenCom"));
    cajaCargada_ = TextoContador(Campo(p, "FolioApta"));
    EdFactura->setText(facturaCargada_);
    EdBoleta->setText(boletaCargada_);
    EdGuia->setText(guiaCargada_);
    EdOCompra->setText(ordenCargada_);
    EdCaja->setText(cajaCargada_);
    // A blank value stays blank instead of passing through ExtraeDigitos, so a setting never
    // filled in still looks unset.
    for (const auto& t : kDigitos) {
        const QString v = Campo(p, t.campo);
        (this->*t.edicion)->setText(v.trimmed().isEmpty() ? QString() : ExtraeDigitos(v));
    }
    // At most two digits are taken, so a longer text cannot overflow the conversion; blank or
    // missing gives 0, and the spin box then applies its own range.
    EdNDecimal->setValue(ExtraeDigitos(Campo(p, "nDecimales")).left(2).toInt());
    EdIVA->setText(Campo(p, "IVA"));
    EdMaxDescto->setText(Campo(p, "MaxDescto"));
    EdMntMinimo->setText(FormateaNumero(Campo(p, "MntMinimo"), 0));
    for (int i = 0; i < 6; ++i)
        EdDescuentos[i]->setText(FormateaNumero(Campo(p, kDescuentos[i]), 0));
    // The password is never shown: the box only says whether one is set.
    EdClave->clear();
    // Only the presence of a stored password is needed here, so it is not deciphered.
    claveGuardada_ = !Campo(p, "Clave").isEmpty();
    // Each load starts afresh: the warning given before clearing the password can appear once
    // more.
    claveBorradaAvisada_ = false;
    EdClave->setPlaceholderText(claveGuardada_ ? QStringLiteral("Clave registrada: en blanco se mantiene") : QString());
    for (int i = 0; i < 6; ++i)
        EdCCopias[i]->setText(Campo(p, QStringLiteral("CCopia%1").arg(i + 1).toLatin1().constData()));
    // The folder in use is proposed when the row has none, and accepting stores it.
    if (EdPath->text().trimmed().isEmpty())
        EdPath->setText(PathFacturaElect);
    // Looked up after the codes are in their boxes; an unknown code simply leaves the label empty,
    // without a message.
    stDetProd1->setText(NombreDe(TablaProductos(), EdProd1->text()));
    stDetProd2->setText(NombreDe(TablaProductos(), EdProd2->text()));

    for (const auto& c : kCajas)
        (this->*c.caja)->setChecked(Marcado(p, c.campo));
    // A pair follows "1" and "0"; anything else leaves the screen's default.
    const auto par = [&p](const char* campo, QRadioButton* uno, QRadioButton* cero, QRadioButton* defecto) {
        // For "Campo2", "1" selects RbPorcentaje, "0" RbPesos, and a blank the default RbPesos.
        // Saving always writes "1" or "0", so a blank does not survive the first save.
        const QString v = Campo(p, campo).trimmed();
        (v == QLatin1String("1") ? uno : v == QLatin1String("0") ? cero : defecto)->setChecked(true);
    };
    par("PreNetIva", RbNeto, RbConIva, RbNeto);
    par("Campo2", RbPorcentaje, RbPesos, RbPesos);
    par("MultBodega", RbMulBod, RbMulBodNo, RbMulBodNo);
    // The dependent controls follow the boxes as loaded.
    ChObsClick();
    // Called directly because setChecked does not emit clicked().
    ChManejaClick();
    ChEsperaClick();
    // When the box is off, the handler also unticks ChCierraMesaAut: a row with "CobraAutMesa" at
    // "0" and "CierraAutMesa" at "1" opens with both off and is saved that way.
    ChCobrarAutMesa->isChecked() ? ChCierraMesaAut->setEnabled(true) : ChCobrarAutMesaClick();
    // Set directly instead of through RbPorcentajeClick, which would also reformat and cap the
    // discount just loaded.
    LbPorcent->setVisible(RbPorcentaje->isChecked());

    // The reference for EdIVAExit, taken from the box once it is filled.
    ivaCargado_ = EdIVA->text();
    for (const auto& t : kEmpresa)
        (this->*t.edicion)->setText(Campo(e, t.campo));
    EdFactura->setFocus();
    Timer1->start();
}

// Keeps the shared row current while the screen is open. The boxes are not reloaded, so nothing
// the user types is lost; only later reads of the row see the newer values.
void TFMntPAramGenerales::Timer1Timer()
{
    // A refresh is made only while browsing, since in the middle of an edit or insert it would
    // disturb the pending row.
    if (Dt1->TPGenerales.State() == TDataSetState::Browse)
        Dt1->TPGenerales.Refresh();
}

// ---- field handlers -------------------------------------------------------------------------

// A box that holds no number keeps the text as typed, for the save to refuse
// it: read as a number it would be stored as some other value.
void TFMntPAramGenerales::EdContadorExit(QLineEdit* e)
{
    // The counters are whole numbers, so a decimal mark counts as not a number here.
    if (tfmntparamgenerales_datos_detail::EsNumero(e->text(), false))
        e->setText(RellenaCeros(e->text(), 8));
}

// Tidies the rate and warns that product prices need their taxes adjusted. Leaving the box again
// repeats the warning while the rate differs from the loaded one.
void TFMntPAramGenerales::EdIVAExit()
{
    if (!tfmntparamgenerales_datos_detail::EsNumero(EdIVA->text(), true))
        return;
    EdIVA->setText(FormateaNumero(EdIVA->text(), 2));
    // Both sides are compared as numbers with two decimals, so a mere change of format, such as
    // "19" becoming "19,00", is not taken for a new rate.
    if (NumeroTexto(EdIVA->text(), 2) != NumeroTexto(ivaCargado_, 2))
        Mensajes::Informa(QStringLiteral(
            "Realizo cambios al valor del IVA.\n\rDebera ejecutar desde el menu principal la opcion \"Procesos-Ajustes "
            "de Impuestos\",\n\rpara actualizar los valores IVA, de los productos del inventario."));
}

void TFMntPAramGenerales::EdMaxDesctoExit()
{
    if (!tfmntparamgenerales_datos_detail::EsNumero(EdMaxDescto->text(), true))
        return;
    QString v = FormateaNumero(EdMaxDescto->text(), 2);
    // The limit applies only to percentages: 150 becomes 100 with RbPorcentaje, while in pesos the
    // amount stays as typed.
    if (RbPorcentaje->isChecked() && NumeroTexto(v, 2) > 100)
        v = FormateaNumero(QStringLiteral("100"), 2);
    EdMaxDescto->setText(FormateaMiles(v));
}

void TFMntPAramGenerales::EdMntMinimoExit()
{
    // Decimals are accepted when typed, but the amount is shown without them.
    if (tfmntparamgenerales_datos_detail::EsNumero(EdMntMinimo->text(), true))
        EdMntMinimo->setText(FormateaNumero(EdMntMinimo->text(), 0));
}

void TFMntPAramGenerales::EdMinutosExit(QLineEdit* e)
{
    // A blank box stays blank instead of being turned into a number.
    if (tfmntparamgenerales_datos_detail::EsNumero(e->text(), false))
        e->setText(e->text().trimmed().isEmpty() ? QString() : ExtraeDigitos(e->text()));
}

bool TFMntPAramGenerales::NumerosValidos()
{
    using tfmntparamgenerales_datos_detail::EsNumero;
    // Shared ending of the checks: it always returns false, so a caller can return its result
    // directly.
    const auto refusa = [this](QLineEdit* caja, const QString& texto) {
        Mensajes::Aviso(texto);
        // The box may sit inside a group within its page, so the parents are climbed until one is
        // a page of PageControl1; indexOf gives -1 for the others. The page is changed before the
        // focus is set, so the box is visible when it receives it.
        for (QWidget* w = caja->parentWidget(); w; w = w->parentWidget())
            if (const int i = PageControl1->indexOf(w); i >= 0) {
                PageControl1->setCurrentIndex(i);
                break;
            }
        caja->setFocus();
        caja->selectAll();
        return false;
    };
    // EsNumero is tested first, so NumeroTexto only reads text that is a number. A blank counts as
    // 0 and 100 is still accepted; negative rates already fail on their sign.
    if (!EsNumero(EdIVA->text(), true) || NumeroTexto(EdIVA->text(), 2) > 100)
        return refusa(EdIVA, QStringLiteral("Porcentaje de I.V.A. no valido: \"%1\". Ingrese un numero entre 0 y 100. "
                                            "Verifique.")
                                 .arg(EdIVA->text().trimmed()));
    // decimales has to agree with what the exit handler of the same box accepts, or a value could
    // be tidied there and refused here.
    struct Caja {
        QLineEdit* caja;
        QString nombre;
        bool decimales;
    };
    // Checked in this order, and only the first wrong box is reported; the user meets the next one
    // on the following attempt.
    QList<Caja> cajas = {{EdFactura, QStringLiteral("Proximo Nro. de Factura"), false},
                         {EdBoleta, QStringLiteral("Proximo Nro. de Boleta"), false},
                         {EdGuia, QStringLiteral("Proximo Nro. de Guia"), false},
                         {EdOCompra, QStringLiteral("Proximo Nro. Orden Compra"), false},
                         {EdCaja, QStringLiteral("Nr. inicial para cierre de Caja"), false},
                         {EdMaxDescto, QStringLiteral("Maximo Descto. permitido"), true},
                         {EdMntMinimo, QStringLiteral("Monto minimo para Descto."), true},
                         {EdPropina, QStringLiteral("Propina"), true},
                         {EdTiEspera, QStringLiteral("Minutos de espera de la mesa"), false},
                         {EdTiEspCmda, QStringLiteral("Minutos entre pedidos"), false},
                         {EdTiEspPago, QStringLiteral("Minutos entre cuenta y pago"), false}};
    // The message numbers the boxes from 1 by position: "Descto. 1" is the box stored in "D5", not
    // a discount of one per cent.
    for (int i = 0; i < EdDescuentos.size(); ++i)
        cajas.append({EdDescuentos[i], QStringLiteral("Descto. %1").arg(i + 1), true});
    for (const Caja& c : cajas)
        if (!EsNumero(c.caja->text(), c.decimales))
            return refusa(c.caja, QStringLiteral("%1 no valido: \"%2\". Ingrese solo digitos%3. Verifique.")
                                      .arg(c.nombre, c.caja->text().trimmed(),
                                           c.decimales ? QStringLiteral(" y la marca decimal \"%1\"").arg(Formato().SeparadorDecimal)
                                                       : QString()));
    return true;
}

void TFMntPAramGenerales::RbPorcentajeClick()
{
    LbPorcent->show();
    // An amount typed as pesos may exceed 100, so it is checked again as a percentage: 5000
    // becomes 100.
    EdMaxDesctoExit();
}

// The value is left alone: one already capped at 100 by the percentage mode does not regain its
// former amount.
void TFMntPAramGenerales::RbPesosClick() { LbPorcent->hide(); }

void TFMntPAramGenerales::ChObsClick()
{
    // Receipt numbers then live in each register.
    const bool propia = !ChObs->isChecked();
    // The box is only disabled. Its text remains, is still checked by NumerosValidos and still
    // goes to AsignaContador on saving.
    LbBoleta->setEnabled(propia);
    EdBoleta->setEnabled(propia);
}

// ChCortar keeps its tick while disabled and is saved with it, unlike ChCierraMesaAut, which is
// cleared.
void TFMntPAramGenerales::ChManejaClick() { ChCortar->setEnabled(ChManeja->isChecked()); }

// Sets all three boxes on each call, so it serves any of the three options without knowing which
// was clicked. Minutes in a disabled box are kept and still saved.
void TFMntPAramGenerales::ChEsperaClick()
{
    EdTiEspera->setEnabled(ChbActEspera->isChecked());
    EdTiEspPago->setEnabled(ChActTiEspPago->isChecked());
    EdTiEspCmda->setEnabled(ChActTiEspCmda->isChecked());
}

void TFMntPAramGenerales::ChCobrarAutMesaClick()
{
    // Closing the table automatically depends on charging it automatically, so the second option
    // may not stay ticked, and be saved, without the first.
    if (!ChCobrarAutMesa->isChecked())
        ChCierraMesaAut->setChecked(false);
    ChCierraMesaAut->setEnabled(ChCobrarAutMesa->isChecked());
}

void TFMntPAramGenerales::EdLocalExit()
{
    // The code is optional: a blank one only removes the name and raises no error.
    if (EdLocal->text().trimmed().isEmpty()) {
        EdDspLocal->clear();
        return;
    }
    CursorPropio l(PathDatos, QStringLiteral("Locales"), QStringLiteral("Codigo"));
    // An unknown code is wiped together with its name, so the label never shows the name of
    // another code, and the focus returns for a new attempt.
    if (!l.tabla.FindKey({EdLocal->text().trimmed()})) {
        Mensajes::Error(QStringLiteral("Codigo de Local no encontrado en archivo. Verifique."));
        EdLocal->clear();
        EdDspLocal->clear();
        EdLocal->setFocus();
        return;
    }
    EdDspLocal->setText(l.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
}

void TFMntPAramGenerales::EdProdExit(int cual)
{
    // 1 is the first product; any other value means the second.
    QLineEdit* e = cual == 1 ? EdProd1 : EdProd2;
    QLabel* nombre = cual == 1 ? stDetProd1 : stDetProd2;
    if (e->text().trimmed().isEmpty()) {
        nombre->clear();
        return;
    }
    // Uses the same table as the names shown on loading, so a code accepted here also finds its
    // name when the screen opens again.
    CursorPropio c(PathDatos, tfmntparamgenerales_datos_detail::TablaProductos(), QStringLiteral("Codigo"));
    if (!c.tabla.FindKey({e->text().trimmed()})) {
        Mensajes::Error(QStringLiteral("Codigo de producto no encontrado en archivo. Verifique."));
        e->clear();
        nombre->clear();
        e->setFocus();
        return;
    }
    nombre->setText(c.tabla.FieldByName(QStringLiteral("Nombre")).AsString());
}

// The help form is given its request, and returns the choice, through global variables, so they
// have to be set before it is shown and read right after it closes.
void TFMntPAramGenerales::SpLocalClick()
{
    ModoLlamada = QStringLiteral("Locales");
    TablaHelp = QStringLiteral("Locales");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    // Cleared beforehand because an empty code afterwards means nothing was chosen; a leftover
    // from an earlier search would be taken for a choice.
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    if (!CodigoHelp.isEmpty()) {
        EdLocal->setText(CodigoHelp);
        EdDspLocal->setText(NombreHelp);
    }
    EdLocal->setFocus();
}

void TFMntPAramGenerales::SpProdClick(int cual)
{
    ModoLlamada = QStringLiteral("ICompuesto");
    TablaHelp = QStringLiteral("ICompuesto");
    HelpConMantencion = 1;
    HelpIndicador = 1;
    CodigoHelp.clear();
    MuestraForma<TFHelpTablas>();
    // With nothing chosen, both the code and its name stay as they were.
    if (!CodigoHelp.isEmpty()) {
        (cual == 1 ? EdProd1 : EdProd2)->setText(CodigoHelp);
        (cual == 1 ? stDetProd1 : stDetProd2)->setText(NombreHelp);
    }
}

void TFMntPAramGenerales::BitBtn2Click()
{
    const QString carpeta =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Documentos electronicos"), PathDatos);
    // The dialog returns an empty text when cancelled, and the folder in the box is kept.
    if (carpeta.isEmpty())
        return;
    EdPath->setText(carpeta);
    BitAcepta->setEnabled(true);
    BitAcepta->setFocus();
}

// ---- saving ---------------------------------------------------------------------------------

bool TFMntPAramGenerales::MismoServidorCorreo(TTable& p) const
{
    using tfmntparamgenerales_datos_detail::Campo;
    // Spaces at the ends do not count but upper and lower case do. The port is not compared, so
    // changing only the port keeps the stored password.
    return Campo(p, "Server").trimmed() == EdServerSMTP->text().trimmed() &&
           Campo(p, "Emisor").trimmed() == EdEmisor->text().trimmed();
}

// Everything that can stop the save, the number checks and the password question, comes before the
// transaction starts, so an early return leaves both rows untouched and the screen open.
void TFMntPAramGenerales::BitAceptaClick()
{
    using namespace tfmntparamgenerales_datos_detail;
    const struct {
        QLineEdit* e;
        const char* defecto;
    } vacios[] = {{EdTipo1, "INDIVID"}, {EdTipo2, "MEDIANA"}, {EdTipo3, "GRANDE"}, {EdHappy, "HAPPY H."}};
    // These names are never stored blank: an empty box receives its default and also shows it if
    // the save stops further on.
    for (const auto& v : vacios)
        if (v.e->text().trimmed().isEmpty())
            v.e->setText(QString::fromLatin1(v.defecto));
    // Repeated here because the button's keyboard shortcut can accept while a counter box still
    // has the focus and its exit handler has not run.
    for (QLineEdit* e : {EdFactura, EdBoleta, EdGuia, EdOCompra, EdCaja})
        EdContadorExit(e);
    // Nothing is stored while a number box holds something else: the values
    // stored before stay.
    if (!NumerosValidos())
        return;
    // The stored mail password goes only to the server and user it was typed
    // for: changing either clears it, and the user is asked for it once.
    if (claveGuardada_ && EdClave->text().isEmpty() && !claveBorradaAvisada_ && !MismoServidorCorreo(Dt1->TPGenerales)) {
        // Set before returning, so a second press with the box still empty goes through and saves
        // without a password.
        claveBorradaAvisada_ = true;
        Mensajes::Aviso(QStringLiteral("Cambio el servidor de correos o la cuenta emisora: la clave de acceso guardada "
                                       "se borra y no se enviara al nuevo servidor.\n"
                                       "Ingrese la clave nuevamente (o pulse Aceptar para grabar sin clave)."));
        // setCurrentWidget works only with a page of the tab widget, so EdClave has to be a direct
        // child of its page.
        PageControl1->setCurrentWidget(EdClave->parentWidget());
        EdClave->setFocus();
        return;
    }

    // Taken once, so both rows carry the same date even if the save crosses midnight.
    const QDate hoy = QDate::currentDate();
    // Opened before either row is written and confirmed after both, so the parameters and the
    // issuer are stored together.
    TransaccionDatos t(PathDatos);
    CursorPropio p(PathDatos, QStringLiteral("PGenerales"), QString());
    p.tabla.First();
    TTable& f = p.tabla;
    // The second argument tells whether the table has no row yet, in which case this save creates
    // it.
    EscribeFila(f, f.IsEmpty(), [&] {
        const auto pon = [&f](const char* campo, const QString& v) { f.FieldByName(QString::fromLatin1(campo)) = v; };
        // Kept in a variable because the loop over kTextos writes "Server" and "Emisor": asked
        // after it, the answer would always be yes and the old password would stay with the new
        // server.
        const bool mismoServidor = MismoServidorCorreo(f);   // the row as it stands, before it is written
        const QString cuerpo = ExtraeDigitos(sRutP->text());
        // With both boxes blank the column is left empty instead of holding a lone dash. Otherwise
        // the dash always goes in, and PartesRut relies on it to recover a "K".
        pon("RutEmp", sRutP->text().trimmed().isEmpty() && sDigito->text().trimmed().isEmpty()
                          ? QString()
                          : FormateaMiles(cuerpo) + u'-' + sDigito->text().trimmed().toUpper());
        for (const auto& c : kTextos)
            pon(c.campo, (this->*c.edicion)->text());
        // If the counter was loaded as 120, left alone here and moved to 125 by another register
        // meanwhile, the row keeps 125.
        AsignaContador(f, QStringLiteral("Factura"), facturaCargada_, EdFactura->text());
        AsignaContador(f, QStringLiteral("Boleta"), boletaCargada_, EdBoleta->text());
        AsignaContador(f, QStringLiteral("GuiaDesp"), guiaCargada_, EdGuia->text());
        AsignaContador(f, QStringLiteral("OrdenCom"), ordenCargada_, EdOCompra->text());
        AsignaContador(f, QStringLiteral("FolioApta"), cajaCargada_, EdCaja->text());
        pon("IVA", FormateaNumero(EdIVA->text(), 0));
        pon("MaxDescto", FormateaNumero(EdMaxDescto->text(), 0));
        pon("MntMinimo", FormateaNumero(EdMntMinimo->text(), 0));
        pon("PreNetIva", Bandera(RbNeto->isChecked()));
        pon("MultBodega", Bandera(RbMulBod->isChecked()));
        pon("Campo2", Bandera(RbPorcentaje->isChecked()));
        pon("nDecimales", QString::number(EdNDecimal->value()));
        pon("Propina", FormateaNumero(EdPropina->text(), 0));
        // "Propina" has already been written above as a formatted number; without this exception
        // the raw text of the box would replace it.
        for (const auto& d : kDigitos)
            if (d.campo != QLatin1String("Propina"))
                pon(d.campo, (this->*d.edicion)->text());
        for (const auto& c : kCajas)
            pon(c.campo, Bandera((this->*c.caja)->isChecked()));
        for (int i = 0; i < 6; ++i) {
            pon(kDescuentos[i], EdDescuentos[i]->text());
            // The boxes count from 0 and the columns from 1: EdCCopias[0] goes to "CCopia1". The
            // name built here lives only until the end of this statement, which is enough for pon
            // but not for keeping the pointer.
            pon(QStringLiteral("CCopia%1").arg(i + 1).toLatin1().constData(), EdCCopias[i]->text());
        }
        // A password typed replaces the stored one; an empty box keeps it
        // while the server and the user stay.
        if (!EdClave->text().isEmpty())
            pon("Clave", CifraSecreto(EdClave->text()));
        else if (mismoServidor)
            pon("Clave", RenuevaSecreto(Campo(f, "Clave"), ClaveTexto::Smtp));
        else
            pon("Clave", QString());
        // This column takes the date itself, while the one of the same name in DatosEmpresa
        // receives it as text.
        f.FieldByName(QStringLiteral("FecUpD")) = hoy;
    });
    CursorPropio e(PathDatos, QStringLiteral("DatosEmpresa"), QString());
    e.tabla.First();
    EscribeFila(e.tabla, e.tabla.IsEmpty(), [&] {
        for (const auto& c : kEmpresa)
            e.tabla.FieldByName(QString::fromLatin1(c.campo)) = (this->*c.edicion)->text();
        e.tabla.FieldByName(QStringLiteral("FecUpD")) = EscribeFechaCorta(hoy);
    });
    // Nothing below may run before this point: the refreshes and the running copies have to
    // reflect stored values.
    t.Confirma();

    // The writing was done through separate cursors, so the shared tables still hold the old rows.
    // They are reread before ReaplicaParametrosGenerales, which would otherwise apply the previous
    // values.
    Dt1->TPGenerales.Refresh();
    Dt1->TPGenerales.First();
    Dt1->TDatEmpresa.Refresh();
    ReaplicaParametrosGenerales(Dt1->TPGenerales);
    IVA = EdIVA->text();
    accept();
}

// ---- test e-mail -----------------------------------------------------------------------------

void TFMntPAramGenerales::BitBtn1Click()
{
    using namespace tfmntparamgenerales_datos_detail;
    // The sending occupies this thread, so the notice is painted at once. User input is left out
    // of the pending events, so a second click cannot start another test here.
    PnMail->show();
    PnMail->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // The server and its password as typed; the addresses as saved.
    Correo::Servidor s = ServidorCorreoCierre();
    s.host = EdServerSMTP->text().trimmed();
    // A port without usable digits becomes 0; the default of 587 is not applied again here.
    s.puerto = ExtraeDigitos(txtPuerto->text()).toInt();
    s.usuario = EdEmisor->text().trimmed();
    // A password just typed is used as it is, before being saved, so it can be tried without
    // accepting the screen.
    if (!EdClave->text().isEmpty())
        s.clave = EdClave->text();
    else if (!MismoServidorCorreo(Dt1->TPGenerales))
        s.clave.clear();   // the stored one is for the saved server and user only
    TTable& p = Dt1->TPGenerales;
    p.Refresh();
    p.First();
    // The name comes from the stored code, so a change in EdLocal that is not yet saved does not
    // appear in the message.
    const QString local = NombreDe(QStringLiteral("Locales"), Campo(p, "LocalVta"));
    // Built by the same function as the daily closing mail, so the test follows that mail's
    // addressing; only the subject is replaced afterwards.
    Correo::Mensaje m = CorreoCierreDiario(CuerpoCorreoPrueba(local), local);
    m.asunto = QStringLiteral("Probando conexion");

    // Progress lines are added to txtResultado without clearing it, so the results of successive
    // tests stay one below the other.
    const bool enviado = EnviaCorreoPrueba(
        s, m, [this](const QString& linea) { txtResultado->appendPlainText(linea); },
        [](const QString& aviso) { Mensajes::Error(aviso); });
    if (enviado)
        Mensajes::Informa(QStringLiteral("Mensaje enviado correctamente."));
    else
        Mensajes::Aviso(QStringLiteral("** Error: El mensaje no se ha enviado."));
    PnMail->hide();
}
