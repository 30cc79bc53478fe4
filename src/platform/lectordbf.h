// A reader of dBase tables (.DBF, dBase III and IV, as spreadsheets save
// them) for the imports. The file is outside input: the header, the field
// descriptors and the record area are checked against each other and the
// file's size before anything is read, so a damaged, cut or hostile file is
// refused whole with a message saying why, never read halfway. Texts are
// decoded by the file's code page (its language driver byte), so accented
// names arrive as written.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <stdexcept>

class ELectorDbf : public std::runtime_error {
public:
    explicit ELectorDbf(const QString& mensaje) : std::runtime_error(mensaje.toStdString()), mensaje_(mensaje) {}
    const QString& mensaje() const { return mensaje_; }

private:
    QString mensaje_;
};

class LectorDbf {
public:
    // The largest file read: a spreadsheet of master data is far smaller.
    static constexpr qint64 kTamanoMaximo = 256LL * 1024 * 1024;

    // Reads and checks the whole file; ELectorDbf when it cannot be read or
    // is no sound dBase table.
    explicit LectorDbf(const QString& ruta);

    int Registros() const { return registros_; }
    // The column of that name, without regard to case; -1 when none.
    int Columna(const QString& nombre) const;
    bool TieneColumna(const QString& nombre) const { return Columna(nombre) >= 0; }
    // A record marked deleted in the file.
    bool Borrado(int registro) const;
    // A value as its text: characters without their padding, numbers with
    // the workstation's decimal separator, dates in its short format,
    // logicals "True" / "False". An empty text for column -1.
    QString Texto(int registro, int columna) const;

private:
    struct Campo {
        QString nombre;
        char tipo;
        int desplazamiento;
        int largo;
    };
    QString Decodifica(const char* datos, int largo) const;

    QByteArray datos_;
    QVector<Campo> campos_;
    int registros_ = 0;
    int largoEncabezado_ = 0;
    int largoRegistro_ = 0;
    unsigned char pagina_ = 0;
};
