// The three name editors of the installation row: the salon names of the
// table map and counter screen (TFMntSalones), the preset comment texts of
// order entry (TFMntBotonera) and the order printers' names (TFMntImpresora).
// They share one design: a note, one edit per name, "Ok." saving the group in
// one write and refreshing the running copies it has; closing the window
// drops the edits.
#pragma once

#include "platform/pantalla_fwd.h"

#include <QDialog>
#include <QString>
#include <QVector>

class EditorNombresParametros : public QDialog {
    Q_OBJECT
public:
    struct Diseno {
        const char* objeto;      // object name of the form
        const char* titulo;      // window caption
        const char* encabezado;  // the title over the edits
        const char* nota;        // the read-only note
        const char* edicion;     // edit name prefix: "EdComBot" -> EdComBot1 ..
        const char* etiqueta;    // label with %1 for the number
        const char* campo;       // field prefix: "Salon" -> Salon1 ..
        int cantidad;
        int largo;               // characters of each name
        bool conFecha;           // the save sets FecUpD
        const char* const* porDefecto;   // names an empty field shows; nullptr: none
    };

    EditorNombresParametros(QWidget* parent, const Diseno& diseno);

    QVector<QLineEdit*> Ediciones;
    QPushButton* BitOk;
    QPushButton* BitDefecto = nullptr;   // printers only: "Asignar nombres x defecto"

    void FormActivate();
    void BitOkClick();
    void BitDefectoClick();

protected:
    void showEvent(QShowEvent* e) override;
    // The running copies of the names, refreshed after a save.
    virtual void AplicaCopias() {}
    QString Campo(int i) const;

private:
    Diseno diseno_;
    bool activada_ = false;
};

class TFMntSalones : public EditorNombresParametros {
    Q_OBJECT
public:
    explicit TFMntSalones(QWidget* parent);

protected:
    void AplicaCopias() override;
};

class TFMntBotonera : public EditorNombresParametros {
    Q_OBJECT
public:
    explicit TFMntBotonera(QWidget* parent);

protected:
    void AplicaCopias() override;
};

class TFMntImpresora : public EditorNombresParametros {
    Q_OBJECT
public:
    explicit TFMntImpresora(QWidget* parent);
};
