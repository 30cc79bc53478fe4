// A character page on a text printer: texts placed at a line and column of the
// page (both from 0), written in reading order through the ticket routines, so
// the same page goes to a serial printer, an LPT device or a file. Slips use
// it line by line.
#pragma once

#include <QByteArray>
#include <QString>

class PaginaTexto {
public:
    // tipoPuerto: "COM" for the serial port, "LPT" for the printer text file.
    explicit PaginaTexto(const QString& tipoPuerto);

    // The text at that place; a place behind what was written raises
    // EPosicionImpresion (the page cannot move back).
    void En(int linea, int columna, const QString& texto);
    // Form feed; the next page starts at line 0, column 0.
    void SaltoPagina();
    // Printer commands, sent where the page stands.
    void Control(const QByteArray& bytes);
    // Placed texts go out in blocks: at a page break, a command, a slip line,
    // or here.
    void Envia();

    // Slips: a whole line, or a part without line end.
    void Linea(const QString& texto);
    void Parte(const QString& texto);

    int LineaActual() const { return linea_; }

private:
    QString tipo_;
    QByteArray finLinea_;
    QByteArray pendiente_;
    int linea_ = 0;
    int columna_ = 0;
};
