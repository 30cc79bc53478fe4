/*
 * Turns texts placed by line and column into the line ends and blanks a forward-moving printer
 * needs. En measures the gap from linea_ and columna_ and gathers bytes in pendiente_, while Linea
 * and Parte print at once and so call Envia first, which keeps the output in order.
 */
#include "reports/paginatexto.h"

#include "core/impresion.h"

#include <utility>

PaginaTexto::PaginaTexto(const QString& tipoPuerto)
    : tipo_(tipoPuerto), finLinea_(tipoPuerto == QLatin1String("LPT") ? QByteArray("\r\n") : QByteArray("\n\r"))
{
}

void PaginaTexto::En(int linea, int columna, const QString& texto)
{
    if (linea < linea_)
        throw EPosicionImpresion(QStringLiteral("Linea informada inválida !!! \rnº ") + QString::number(linea) +
                                 QStringLiteral(", Texto: ") + texto);
    QByteArray bytes;
    if (linea > linea_) {
        bytes += finLinea_.repeated(linea - linea_);
        linea_ = linea;
        columna_ = 0;
    }
    if (columna < columna_)
        throw EPosicionImpresion(QStringLiteral("Columna informada inválida !!!\rNr. Columna: ") +
                                 QString::number(columna) + QStringLiteral(", se sugiere: ") +
                                 QString::number(columna_) + QStringLiteral("\rTexto Columna: ") + texto);
    // Blanks fill the gap from where the last text ended: after "abc" at column 0, columna_ is 3,
    // so a text for column 5 gets two blanks before it.
    bytes += QByteArray(columna - columna_, ' ');
    bytes += BytesPosicionados(texto);
    columna_ = columna + int(texto.size());
    pendiente_ += bytes;
    if (pendiente_.size() >= 8192)
        Envia();
}

void PaginaTexto::Envia()
{
    if (pendiente_.isEmpty())
        return;
    // The buffer is emptied before printing, so a block whose print raises an error is not sent a
    // second time.
    const QByteArray bytes = std::exchange(pendiente_, QByteArray());
    ImprimeBytes(tipo_, bytes);
}

void PaginaTexto::SaltoPagina()
{
    pendiente_ += '\x0c';
    Envia();
    linea_ = 0;
    columna_ = 0;
}

void PaginaTexto::Control(const QByteArray& bytes)
{
    pendiente_ += bytes;
    Envia();
}

void PaginaTexto::Linea(const QString& texto)
{
    Envia();
    ImprimeLinea(1, tipo_, texto);
    ++linea_;
    columna_ = 0;
}

void PaginaTexto::Parte(const QString& texto)
{
    Envia();
    ImprimeLinea(0, tipo_, texto);
    columna_ += int(texto.size());
}
