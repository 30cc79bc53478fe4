// A label that answers a tap like a button: the pictures and captions of the
// touch screens' tiles, tabs and toggles.
#pragma once

#include <QLabel>

class EtiquetaPulsable : public QLabel {
    Q_OBJECT
public:
    explicit EtiquetaPulsable(QWidget* padre = nullptr, const QString& nombre = {});

signals:
    void pulsada();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A panel (a tile, a tab, a printer choice) that answers a tap on its free area.
class PanelPulsable : public QFrame {
    Q_OBJECT
public:
    explicit PanelPulsable(QWidget* padre = nullptr, const QString& nombre = {});

signals:
    void pulsada();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};
