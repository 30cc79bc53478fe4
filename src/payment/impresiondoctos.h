// Stored sales documents on paper: a document of Facturas and DetFact printed
// on a pre-printed form at the rows and columns of its Formatos layout, and a
// receipt printed as running text on the ticket printer.
//
// The document is named by Parametro1 (its kind, also the layout code),
// Parametro2 (the customer's code), CodAuxActual and Parametro3 (the number,
// 8 digits). A document that is not on file prints nothing and says nothing.
#pragma once

#include <QString>
#include <QStringList>

// Modes of ImprimeDoctoFormato: the document's lines ("Normal", "SNotVta",
// "SGuia"; "BolEsp" the special receipt, on the receipt printer), or the
// sixteen free-text lines of LineasDoctoManual ("Manual").
inline const QString ModoDoctoNormal = QStringLiteral("Normal");
inline const QString ModoDoctoBolEsp = QStringLiteral("BolEsp");
inline const QString ModoDoctoManual = QStringLiteral("Manual");

// Prints one stored document by its layout. A document with more detail lines
// than its form holds is refused with a message before anything is printed.
// The flag ("Si" for a reprint) does not change the printout. True when the
// document was printed whole.
bool ImprimeDoctoFormato(const QString& modo, const QString& bandera);

// Prints one receipt as running text on the ticket printer (ImpValPto), laid
// out by the "BOL" layout's detail rows. True when it was printed.
bool ImprimeBoletaTexto();

// The body of the text receipt on an open port of that kind ("COM" or "LPT").
void ImprimeLineasBoleta(const QString& tipoPuerto);

// How many detail lines the form of a layout holds; 0 when the layout does
// not say (no limit known).
int LineasDetalleFormato(const QString& codigo);
