// The widget and table classes a screen's header names, declared once: the
// header holds pointers to them and includes only what its class derives from.
#pragma once

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;

class ModeloTabla;
class TTable;
