/*
 * Checks that closing a table is all or nothing. One test runs the close in a worker process,
 * kills it at three steps and then closes the same table in this process; the other throws from
 * the hook inside the close and later changes the folio. After each failure the order lines and
 * the receipt counter must be as before, so the next attempt can use the same number. The two
 * kinds of failure differ in that a killed process runs no clean-up code, while an exception lets
 * the program undo its work.
 */
#include "core/datos.h"
#include "payment/cierrepago.h"
#include "prueba_pago.h"

#include <QFile>
#include <QProcess>

namespace {

class PruebaCierreInterrumpido : public PruebaPago {
protected:
    static QString Caja(const char* campo)
    {
        // Gives only the first of the three index fields, so the row is found by register number,
        // whatever its date and time.
        return Campo(QStringLiteral("Caja"), QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")},
                     QLatin1String(campo));
    }
};

// The program dies in the middle of a close: nothing of it stays, and the
// next attempt closes the table normally under the same number.
TEST_F(PruebaCierreInterrumpido, MatarElProgramaDejaLaMesaSinPagar)
{
    // 2 x 6000 + 1 x 3000 = 15000, the amount handed to the worker and paid in the final close.
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("2"), 6000);
    Linea(QStringLiteral("ZBEB"), 2, QStringLiteral("1"), 3000);
    // Starts the day's sales at 1000, so an addition that survived a failure would show against a
    // figure other than zero.
    Fila(QStringLiteral("Caja"), {QStringLiteral("Caja;Fecha;Hora"), {QStringLiteral("3")}},
         {{"Caja", "3"}, {"Fecha", QDate(2024, 3, 7)}, {"Hora", "10:00:00"}, {"VentaDia", 1000}});

    // The turns share the same tables: each one must leave them untouched or the next starts from
    // a wrong state and fails as well.
    for (const char* paso : {"xml", "caja", "cierre"}) {
        SCOPED_TRACE(paso);
        QProcess trabajador;
        // A process of its own is needed because the kill must not end the test program. It
        // receives paths, table, register and the step at which to stop.
        trabajador.start(ProgramaTrabajador(),
                         {QStringLiteral("boleta"), PathPrograma, PathDatos, SalonActual, MesaActual, carpetaDte_,
                          QLatin1String(paso), CajaActual, QStringLiteral("15000")});
        ASSERT_TRUE(trabajador.waitForStarted(10000));
        QByteArray salida;
        // Output can arrive in pieces, so it is gathered until the word is complete. The loop also
        // ends if the worker exits or says nothing for 30 seconds, and the check below then
        // reports its error output.
        while (!salida.contains("LISTO") && trabajador.waitForReadyRead(30000))
            salida += trabajador.readAllStandardOutput();
        ASSERT_TRUE(salida.contains("LISTO")) << trabajador.readAllStandardError().toStdString();
        trabajador.kill();
        // Waits for the process to be gone before the tables are read, so its locks and open files
        // no longer count.
        trabajador.waitForFinished(10000);

        EXPECT_EQ(Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                         {SalonActual, MesaActual}),
                  2);
        EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
        EXPECT_EQ(Cuenta(QStringLiteral("Facturas"), QStringLiteral("TipoDoc"), {QStringLiteral("BOL")}), 0);
        EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));
        EXPECT_EQ(Caja("VentaDia"), QStringLiteral("1000"));
        EXPECT_EQ(Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"), {SalonActual, MesaActual},
                        QStringLiteral("Abierta")),
                  QStringLiteral("1"));
    }

    // The next attempt, here, closes it normally.
    TTable lineas;
    // A cursor of its own, limited to the lines of this table; it must outlive the call because
    // venta keeps only its address.
    AbreTabla(&lineas, QStringLiteral("Comanda"), PathDatos, 0);
    lineas.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    lineas.SetRange({SalonActual, MesaActual});
    DetallePago = QStringLiteral("01:15000:");
    DebitoEfe = 15000;
    VentaBoleta venta;
    // The amount may come with a thousands point; the other test passes "15000" without one.
    venta.aPago = QStringLiteral("15.000");
    venta.totalBruto = 15000;
    venta.tipoDescuento = QStringLiteral("($)");
    venta.montoPagado = 15000;
    venta.lineas = &Dt1->TComanda;
    venta.documento = &lineas;
    const BoletaEmitida b = EmiteBoletaVenta(venta);
    // The three killed attempts used up no number, so this receipt still gets 1234 and the counter
    // then moves to 1235.
    EXPECT_EQ(b.numero, QStringLiteral("1234"));
    EXPECT_EQ(Xmllint(b.archivo), QString());
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                     {SalonActual, MesaActual}),
              0);
    // One header and two lines are stored for the close, matching the two order lines that left
    // Comanda.
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 1);
    EXPECT_EQ(Cuenta(QStringLiteral("DetCierCmd")), 2);
    // The header is stored under the number padded to eight digits, although the result carries it
    // as "1234".
    EXPECT_EQ(Campo(QStringLiteral("Facturas"), QStringLiteral("TipoDoc;Rut;CodAux;Numero"),
                    {QStringLiteral("BOL"), QString(), QString(), QStringLiteral("00001234")},
                    QStringLiteral("Total")),
              QStringLiteral("15000"));
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1235"));
    // 1000 from before plus this sale of 15000, counted once in spite of four attempts.
    EXPECT_EQ(Caja("VentaDia"), QStringLiteral("16000"));
    // Paid with the close: no emptied table is left looking open.
    EXPECT_EQ(Campo(QStringLiteral("Mesas"), QStringLiteral("Salon;Codigo"), {SalonActual, MesaActual},
                    QStringLiteral("Abierta")),
              QStringLiteral("6"));
}

// An error in the middle of the close rolls everything back and removes the
// receipt file written for it.
TEST_F(PruebaCierreInterrumpido, UnErrorDeshaceElCierreYBorraElArchivo)
{
    Linea(QStringLiteral("ZLOMO"), 1, QStringLiteral("1"), 15000);
    TTable lineas;
    AbreTabla(&lineas, QStringLiteral("Comanda"), PathDatos, 0);
    lineas.SetIndexFieldNames(QStringLiteral("Salon;Numero;Codigo;Secuencia"));
    lineas.SetRange({SalonActual, MesaActual});
    // The hook is called with the name of each step. Only "cierre" throws, so the steps before it
    // do their work and there is something to undo.
    CierrePago::FijaGancho([](const QString& paso) {
        if (paso == u"cierre")
            throw ECierreVenta(QStringLiteral("falla de prueba"));
    });
    DetallePago = QStringLiteral("01:15000:");
    VentaBoleta venta;
    venta.aPago = QStringLiteral("15000");
    venta.totalBruto = 15000;
    venta.tipoDescuento = QStringLiteral("($)");
    venta.montoPagado = 15000;
    venta.lineas = &Dt1->TComanda;
    venta.documento = &lineas;
    // The error reaches the caller after the work is undone; it is not swallowed.
    EXPECT_THROW(EmiteBoletaVenta(venta), ECierreVenta);
    EXPECT_FALSE(QFile::exists(carpetaDte_ + QStringLiteral("/B1234.XML")));
    EXPECT_EQ(Cuenta(QStringLiteral("CierCmd")), 0);
    EXPECT_EQ(Parametro(QStringLiteral("Boleta")), QStringLiteral("1234"));

    // Another workstation closed the table meanwhile: its folio changed.
    CierrePago::FijaGancho({});
    // With the hook removed, the refusal can only come from the folio: the table holds 00000077
    // and the sale now says 00000070.
    FolioVenta = QStringLiteral("00000070");
    EXPECT_THROW(EmiteBoletaVenta(venta), ECierreVenta);
    EXPECT_EQ(Cuenta(QStringLiteral("Comanda"), QStringLiteral("Salon;Numero;Codigo;Secuencia"),
                     {SalonActual, MesaActual}),
              1);
}

}  // namespace
