// The masters' editing: add, modify and save, the guarded delete, printing,
// the statistics, the delivery history and the e-mail button.
#include "accounts/camposcuentas.h"
#include "accounts/partes.h"
#include "accounts/tfmntpartes.h"

#include "core/datos.h"
#include "core/globales.h"
#include "core/globalesrest.h"
#include "core/relojventa.h"
#include "core/tablas.h"
#include "core/texto.h"
#include "core/tfeliminareg.h"
#include "core/tflsttablas.h"
#include "platform/enlaces.h"
#include "platform/formas.h"
#include "platform/mensajes.h"
#include "platform/modelotabla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Shared by the one check that compares a typed check digit with its code.
const char* const kRutInvalidoParte = "El  R.U.T., ingresado no es valido. Verifique. . .";

// The boxes are made read-only, not disabled, so their text can still be selected and copied while
// browsing. The background is set in the same call so that the colour cannot disagree with the
// state.
void EditableParte(QLineEdit* e, bool editable)
{
    e->setReadOnly(!editable);
    e->setStyleSheet(editable ? QStringLiteral("QLineEdit { background: white; }")
                              : QStringLiteral("QLineEdit { background: #f0f0f0; }"));
}

}  // namespace

// Turns the form from browsing to editing. bDesdeBoton is what the exit handlers and the save test
// to know that an edit is open, so it is set here and emptied only once the save is over. It fills
// no boxes: BitAgregaClick clears them afterwards, and BitModificaClick loads them beforehand.
void TFMntPartes::ModoEdicion(bool agrega)
{
    bDesdeBoton = agrega ? QStringLiteral("Agrega") : QStringLiteral("Modifica");
    for (QLineEdit* e : {EdNombre, EdGiro, EdDireccion, EdComuna, EdCiudad, EdRegion, EdPais, EdTelefonos, EdEmail,
                         EdFechaNac, EdDiasCredito, EdNetoCnt})
        EditableParte(e, true);
    // The key is typed when adding and stays as it is when modifying.
    for (QLineEdit* e : {EdCodigo, EdDigito, EdCodAux}) {
        // A read-only code also makes EdCodigoExit return at once, so a stored key is not
        // rewritten while its party is being modified.
        e->setReadOnly(!agrega);
        e->setStyleSheet(agrega ? QStringLiteral("QLineEdit { background: white; }")
                                : QStringLiteral("QLineEdit { background: palette(button); }"));
    }
    EdCodAux->show();
    MemoComentario->setReadOnly(false);
    EdNetoCnt->setEnabled(true);
    BitFecha->setEnabled(clase_ == Clase::Cliente);
    BitAceptar->setEnabled(true);
    RbNacional->setEnabled(true);
    RbExtranjero->setEnabled(true);
    BitAgrega->setEnabled(false);
    BitModifica->setEnabled(false);
    BitElimina->setEnabled(false);
    // The grids stand on the shared table; moving the row there would change the party under the
    // text being typed.
    for (QTableView* g : Grillas)
        g->setEnabled(false);
    DBGrid3->setEnabled(false);
    PageControl2->setCurrentWidget(TabGeneral);
}

void TFMntPartes::BitAgregaClick()
{
    ModoEdicion(true);
    // The comment and the account code stay as the current row had them.
    for (QLineEdit* e : {EdCodigo, EdDigito, EdCodAux, EdNombre, EdGiro, EdDireccion, EdComuna, EdCiudad, EdRegion,
                         EdPais, EdTelefonos, EdEmail, EdFechaNac, EdDiasCredito})
        e->clear();
    // A new party starts as national; the choice is stored only for suppliers.
    RbNacional->setChecked(true);
    EdCodigo->setFocus();
}

void TFMntPartes::BitModificaClick()
{
    TTable& m = Maestro();
    if (m.IsEmpty())
        return;
    Parametro10 = QStringLiteral("1");
    // What another station saved meanwhile is what gets edited.
    m.Refresh();
    // The boxes are loaded from the refreshed row before the form enters edit mode, so editing
    // starts from the stored values.
    MuestraRegistro();
    ModoEdicion(false);
    EdNombre->setFocus();
}

// Blank text is left alone, so that the save can report a missing code. BitAceptarClick and
// EdCodAuxExit call this too, because the key must have the same form when it is searched for as
// when it is stored.
void TFMntPartes::EdCodigoExit()
{
    if (bDesdeBoton.isEmpty() || EdCodigo->isReadOnly() || EdCodigo->text().trimmed().isEmpty())
        return;
    EdCodigo->setText(ExtraeDigitos(EdCodigo->text()));
}

// Checks only when adding, and only once both parts are there. The digit is put in upper case
// first, since a RUT may end in K and a typed "k" has to compare equal. By the modulo 11 rule the
// body 12345678 takes the digit 5, so any other digit brings the message. It only warns: nothing
// is returned to the caller.
void TFMntPartes::EdDigitoExit()
{
    if (bDesdeBoton != QLatin1String("Agrega"))
        return;
    EdDigito->setText(EdDigito->text().trimmed().toUpper());
    const QString cuerpo = EdCodigo->text().trimmed();
    if (EdDigito->text().isEmpty() || cuerpo.isEmpty())
        return;
    if (CalculaDigitoRut(cuerpo) != EdDigito->text())
        Mensajes::Error(QString::fromLatin1(kRutInvalidoParte));
}

// Warns early that the key is taken, before the rest is typed. The key is the pair, so the same
// code with another CodAux passes.
void TFMntPartes::EdCodAuxExit()
{
    if (bDesdeBoton != QLatin1String("Agrega"))
        return;
    EdCodigoExit();
    const QString tabla = clase_ == Clase::Proveedor ? QStringLiteral("Proveedor") : QStringLiteral("Clientes");
    // A cursor of its own does the search, so the shared table keeps its row and its index.
    CursorPropio c(PathDatos, tabla, QStringLiteral("Codigo;CodAux"));
    if (c.tabla.FindKey({EdCodigo->text().trimmed(), EdCodAux->text().trimmed()})) {
        Mensajes::Error(QStringLiteral("Codigo ya ingresado al archivo. Verifique."));
        EdCodigo->setFocus();
    }
}

void TFMntPartes::EdNetoCntExit()
{
    if (!bDesdeBoton.isEmpty() && !EdNetoCnt->text().trimmed().isEmpty())
        EdNetoCnt->setText(ExtraeDigitos(EdNetoCnt->text()));
}

// The birth date is optional: a blank box passes.
bool TFMntPartes::EdFechaNacExit()
{
    if (bDesdeBoton.isEmpty() || EdFechaNac->text().trimmed().isEmpty())
        return true;
    return FechaValidaEnCampo(EdFechaNac);
}

// Whatever was typed is replaced by the integer read from it, so the field saved for a supplier is
// always a plain number.
void TFMntPartes::EdDiasCreditoExit()
{
    if (!bDesdeBoton.isEmpty())
        EdDiasCredito->setText(QString::number(EnteroTexto(EdDiasCredito->text())));
}

// Checks the boxes, looks the key up, asks before overwriting, writes, and returns to browsing. A
// missing code or a refused date returns early and leaves the edit open with its text.
void TFMntPartes::BitAceptarClick()
{
    PageControl2->setCurrentWidget(TabGeneral);
    if (bDesdeBoton.isEmpty())
        return;
    if (EdCodigo->text().trimmed().isEmpty()) {
        Mensajes::Error(QStringLiteral("Debe ingresar codigo de ") + NombreParte() + QStringLiteral(". Verifique."));
        EdCodigo->setFocus();
        return;
    }
    // The exit handlers run again here because the save can be asked for while the cursor is still
    // in one of these boxes.
    EdCodigoExit();
    EdNetoCntExit();
    if (clase_ == Clase::Cliente && !EdFechaNacExit())
        return;
    if (clase_ == Clase::Proveedor)
        EdDiasCreditoExit();

    const bool proveedor = clase_ == Clase::Proveedor;
    const QString codigo = EdCodigo->text().trimmed();
    const QString codAux = EdCodAux->text().trimmed();
    TTable& m = Maestro();
    // This is a global, so it is zeroed first: a 1 left by an earlier screen would let a refused
    // overwrite through.
    ResultadoOk = 0;
    // FindKey matches its values against the current index, so the two-field order must be set
    // before the search, whatever page is showing. FijaIndicePagina puts the page's own order back
    // at the end.
    m.SetIndexFieldNames(QStringLiteral("Codigo;CodAux"));
    // A key that is found leaves the table on its row, which is the row then overwritten.
    // Modifying normally comes this way too, so it asks the same question. If another station has
    // deleted the row meanwhile, the key is not found and the party is added again.
    bool nueva = !m.FindKey({codigo, codAux});
    if (nueva) {
        ResultadoOk = 1;
    } else if (Mensajes::Muestra(NombreParte() +
                                     QStringLiteral(" ya registrado en el archivo.\n\rSobre-escribe los datos grabados...?"),
                                 {}, Mensajes::Icono::Pregunta, Mensajes::Ok | Mensajes::No) == Mensajes::Ok) {
        ResultadoOk = 1;
    }
    // Answering No skips the write, but the edit still ends below.
    if (ResultadoOk == 1) {
        EscribeFila(m, nueva, [&] {
            auto campo = [&m](const char* nombre) { return m.FieldByName(QString::fromLatin1(nombre)); };
            campo("Codigo") = codigo;
            campo("CodAux") = codAux;
            campo("Digito") = EdDigito->text().trimmed().toUpper();
            campo("Nombre") = EdNombre->text();
            campo(proveedor ? "Represent" : "Giro") = EdGiro->text();
            campo("Direccion1") = EdDireccion->text();
            campo("Comuna") = EdComuna->text();
            campo("Ciudad") = EdCiudad->text();
            if (proveedor) {
                campo("Region") = EdRegion->text();
                campo("Pais") = EdPais->text();
                campo("DiasCredit") = EdDiasCredito->text();
                // Kept as a code in text: "1" for national, "2" for foreign.
                campo("Nacionalid") = RbNacional->isChecked() ? QStringLiteral("1") : QStringLiteral("2");
            } else {
                // A blank or unreadable date is stored as null, never as an invalid date.
                const QDate nacimiento = FechaDeTexto(EdFechaNac->text());
                if (EdFechaNac->text().trimmed().isEmpty() || !nacimiento.isValid())
                    campo("FechaNac").Clear();
                else
                    campo("FechaNac") = nacimiento;
            }
            campo("Telefonos") = EdTelefonos->text();
            campo("EMail") = EdEmail->text();
            campo("Memo") = MemoComentario->toPlainText();
            campo("NetoCnt") = EdNetoCnt->text();
            campo("FecUpD") = RelojVenta::Hoy();
        });
    }

    // Back to browsing, on the row saved (or the one found), in the page's order.
    bDesdeBoton.clear();
    // Read before ModoNavegacion, so that the same page can be put back whatever that call does to
    // the tabs.
    const int pagina = PageControl1->currentIndex();
    ModoNavegacion();
    {
        // With signals blocked, the page returns without its change handler running; the index is
        // set explicitly just below.
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentIndex(pagina);
    }
    // PorNombre is the fallback: page 3 keeps PorCiudad, while 1 or an index outside the five,
    // such as the -1 of an empty tab widget, gives PorNombre.
    FijaIndicePagina(pagina == PorCodigo || pagina == PorDireccion || pagina == PorCiudad || pagina == PorComuna
                         ? pagina
                         : PorNombre,
                     false);
    SigueGrilla();
    GrillaActiva()->setFocus();
}

// The check for documents comes before anything is changed, so a refusal leaves page, order and
// row as they were.
void TFMntPartes::BitEliminaClick()
{
    TTable& m = Maestro();
    if (m.IsEmpty())
        return;
    if (ParteConDocumentos(m.FieldByName(QStringLiteral("Codigo")).AsString(),
                           m.FieldByName(QStringLiteral("CodAux")).AsString())) {
        Mensajes::Aviso(NombreParte() + QStringLiteral(" con movimientos de compra. No podra ser eliminado. Verifique."));
        return;
    }
    Parametro10 = QStringLiteral("0");
    {
        const QSignalBlocker b(PageControl1);
        PageControl1->setCurrentIndex(PorCodigo);
    }
    FijaIndicePagina(PorCodigo, false);
    // The delete dialog is created without arguments; it is handed the table through this global,
    // which must be set before it is shown.
    TablaActual = &m;
    MuestraForma<TFEliminaReg>();
    // All five pages browse the same table, so a deletion makes each of their models out of date,
    // not just the visible one.
    for (ModeloTabla* modelo : modelos_)
        modelo->Reinicia();
    ModoNavegacion();
    SigueGrilla();
}

void TFMntPartes::BitImprimeClick()
{
    TituloInforme = clase_ == Clase::Proveedor ? QStringLiteral("Proveedores") : QStringLiteral("Clientes");
    TTable& m = Maestro();
    TablaListado = &m;
    // The row is remembered by its values in the current order, not by a number. Afterwards
    // CuentaAntes counts the rows that come before them: 7 rows before sends the grid to row 7,
    // counting from zero. An empty table has nothing to remember.
    const QVariantList orden = m.IsEmpty() ? QVariantList{} : m.ValoresOrden();
    {
        TFLstTablas listado;
        listado.MuestraVistaPrevia(this);
    }
    // Printing walked the table: back to the row it was on.
    if (!orden.isEmpty())
        modelos_[PageControl1->currentIndex()]->IrAFila(int(m.CuentaAntes(orden)));
    ModoNavegacion();
}

// Puts the shared table back in code order for whoever opened the screen. Leaving in the middle of
// an edit writes nothing.
void TFMntPartes::BitAbandonaClick()
{
    Maestro().SetIndexFieldNames(QStringLiteral("Codigo"));
    reject();
}

void TFMntPartes::SpEmailClick()
{
    const QString direccion = EdEmail->text().trimmed();
    if (direccion.isEmpty())
        return;
    if (!Enlaces::AbreUrl(Enlaces::UrlCorreo(direccion)))
        Mensajes::Aviso(QStringLiteral("No fue posible abrir el programa de correo para: ") + direccion);
}

// Adds a line with today's date to the comment and leaves the cursor after the colon, ready for
// the note. Outside an edit it does nothing, as the text would not be saved.
void TFMntPartes::BitFechaClick()
{
    if (clase_ != Clase::Cliente || bDesdeBoton.isEmpty())
        return;
    MemoComentario->appendPlainText(EscribeFechaCorta(RelojVenta::Hoy()) + QStringLiteral(":"));
    MemoComentario->setFocus();
    MemoComentario->moveCursor(QTextCursor::End);
}

// The figures are worked out for the row the master table stands on, so this is refused while
// search results are showing or an edit is open.
void TFMntPartes::BitActualizarClick()
{
    if (vistaBusqueda_ || !bDesdeBoton.isEmpty())
        return;
    TTable& m = Maestro();
    if (ActualizaEstadisticas(m, ClienProve(), RelojVenta::Hoy()))
        MuestraRegistro();
}

// Loads two of the pages only when they are opened. The accounting code is read again from the
// table while browsing; during an edit the box keeps what was typed.
void TFMntPartes::PageControl2Change()
{
    QWidget* pagina = PageControl2->currentWidget();
    if (pagina == TabContabilidad) {
        if (!bDesdeBoton.isEmpty()) {
            EdNetoCnt->setEnabled(true);
            EdNetoCnt->setFocus();
        } else if (!vistaBusqueda_ && !Maestro().IsEmpty()) {
            EdNetoCnt->setText(CampoTexto(Maestro(), QStringLiteral("NetoCnt")));
        }
        return;
    }
    if (pagina != TabHistorico || clase_ != Clase::Cliente)
        return;
    PnActualizando->show();
    // The load below holds up the event loop, so without an immediate repaint the notice would not
    // appear until the work was over.
    PnActualizando->repaint();
    // These globals belong to a delivery chosen earlier and are emptied before another customer's
    // history is loaded.
    CodClienteDelivery.clear();
    NombreClienteDelivery.clear();
    DireccionDelivery.clear();
    ReferenciaDelivery.clear();
    MotoristaDelivery.clear();
    // The code comes from the box, so the history is that of the party on screen, also when it was
    // reached through the search.
    const QString codigo = EdCodigo->text().trimmed();
    CargaHistorialDelivery(codigo, Temporal());
    // The model is reset after the work table is filled, so that the grid shows the new rows.
    modeloHistorial_->Reinicia();
    PnActualizando->hide();
}
