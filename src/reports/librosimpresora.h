// The sales and purchase books as condensed 132-column pages on the invoice
// printer: one line per document of the range, a subtotal per document type
// and the book total.
#pragma once

#include <QString>

// libro "V" sales or "C" purchases; tipo "1" complete, "2" receipts and
// notes, "3" invoices and notes (the purchase book is always complete);
// formato "1" plain paper, "2" paper stamped by the tax service (no company,
// page or date lines). Reads ModoLlamada ("LibroCompras": purchase
// documents), the range in Parametro1 and Parametro2 and the invoice printer
// port. True when the book was printed; a range without documents shows a
// notice and prints nothing.
bool ImprimeLibro(const QString& libro, const QString& tipo, const QString& formato);
