// Test tools for ticket output: a pseudo-terminal that stands in for a serial
// printer, and the expected byte stream of a ticket built line by line.
#pragma once

#include "platform/codificacion.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// A serial printer: the port named by the environment variable (TARVION_COM1
// by default) is the slave side of a pseudo-terminal; Lee returns what the
// program sent.
class TerminalSerie {
public:
    explicit TerminalSerie(const char* variable = "TARVION_COM1") : variable_(variable)
    {
        char nombre[256] = {};
        if (::openpty(&maestro_, &esclavo_, nombre, nullptr, nullptr) != 0)
            return;
        termios t{};
        ::tcgetattr(esclavo_, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(esclavo_, TCSANOW, &t);
        ::fcntl(maestro_, F_SETFL, ::fcntl(maestro_, F_GETFL) | O_NONBLOCK);
        qputenv(variable_, nombre);
    }
    ~TerminalSerie()
    {
        qunsetenv(variable_);
        if (maestro_ >= 0)
            ::close(maestro_);
        if (esclavo_ >= 0)
            ::close(esclavo_);
    }
    TerminalSerie(const TerminalSerie&) = delete;
    TerminalSerie& operator=(const TerminalSerie&) = delete;

    bool Valida() const { return maestro_ >= 0; }

    // Everything that arrived until the line has been quiet for a moment.
    QByteArray Lee()
    {
        QByteArray r;
        char buf[4096];
        for (;;) {
            pollfd p{maestro_, POLLIN, 0};
            if (::poll(&p, 1, 200) <= 0)
                return r;
            const ssize_t n = ::read(maestro_, buf, sizeof buf);
            if (n <= 0)
                return r;
            r.append(buf, n);
        }
    }

private:
    const char* variable_;
    int maestro_ = -1;
    int esclavo_ = -1;
};

// The expected stream of a ticket: P a part without line end, L a whole line
// with the line end of the serial port (LF CR) or of a text file (CR LF).
class TicketEsperado {
public:
    explicit TicketEsperado(bool serie = false) : fin_(serie ? "\n\r" : "\r\n") {}
    TicketEsperado& P(const QString& texto)
    {
        bytes_ += AWindows1252(texto);
        return *this;
    }
    TicketEsperado& L(const QString& texto)
    {
        bytes_ += AWindows1252(texto) + fin_;
        return *this;
    }
    TicketEsperado& M(int modo) { return P(QStringLiteral("\x1b!") + QChar(modo)); }
    TicketEsperado& NegOn() { return P(QStringLiteral("\x1b" "E" "\x01")); }
    TicketEsperado& NegOff() { return P(QStringLiteral("\x1b" "E") + QChar(0)); }
    // The date block, with the time written as HH (see SinHora).
    TicketEsperado& FechaHora(const QString& fechaApta)
    {
        static const char* dias[] = {"", "Lunes", "Martes", "Miercoles", "Jueves", "VIERNES", "Sabado", "Domingo"};
        const QDate hoy = QDate::currentDate();
        M(5);
        L(QStringLiteral("Fecha Apta.: ") + fechaApta);
        L(QStringLiteral("Fecha: ") + QLatin1String(dias[hoy.dayOfWeek()]) + QStringLiteral(", ") +
          hoy.toString(QStringLiteral("dd/MM/yyyy")));
        return L(QStringLiteral("Hora:  HH"));
    }
    // Ten lines of two blanks and the cut.
    TicketEsperado& Fin()
    {
        for (int i = 0; i < 10; ++i)
            L(QStringLiteral("  "));
        return L(QStringLiteral("\x1d" "V1"));
    }
    TicketEsperado& Agrega(const TicketEsperado& otro)
    {
        bytes_ += otro.bytes_;
        return *this;
    }
    const QByteArray& Bytes() const { return bytes_; }

private:
    QByteArray fin_;
    QByteArray bytes_;
};

// The printed time of the date block replaced by HH, so streams compare.
inline QByteArray SinHora(QByteArray bytes)
{
    static const QRegularExpression hora(QStringLiteral("Hora:  \\d\\d:\\d\\d:\\d\\d"));
    return QString::fromLatin1(bytes).replace(hora, QStringLiteral("Hora:  HH")).toLatin1();
}

inline QByteArray LeeArchivo(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes written as hexadecimal pairs, for readable failures.
inline std::string Hex(const QByteArray& b)
{
    return b.toHex(' ').toStdString();
}
