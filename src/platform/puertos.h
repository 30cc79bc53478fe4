// Print destinations of the station's devices: the port names of the station
// row ("COM1", "LPT1", a file path) mapped to device and file paths, and writes
// that give up when a device stops taking bytes instead of hanging the station.
#pragma once

#include <QByteArray>
#include <QString>

class QFile;
class QSerialPort;

// A port whose first three characters are "COM" is a serial port.
bool EsPuertoSerie(const QString& puerto);

// The path a port name stands for: "COMn" is the environment variable
// TARVION_COMn or /dev/ttyS(n-1); "LPTn" is TARVION_LPTn or /dev/usb/lp(n-1);
// anything else is a file path, with "\" read as "/".
QString RutaPuerto(const QString& puerto);

// Time limit of one write to a device, in milliseconds.
int LimiteEscritura();
void FijaLimiteEscritura(int milisegundos);

// Opens the destination of a port for writing, replacing a file's content. A
// parallel port's device is never created when it is missing. Devices are
// opened without blocking, so that EscribeTodo can bound every write.
bool AbreArchivoPuerto(QFile& archivo, const QString& puerto);
// Writes every byte within the time limit; false when the device or file did
// not take them.
bool EscribeTodo(QFile& archivo, const QByteArray& bytes);

// Points the serial port at the device of the port name and opens it with the
// given speed, 8 data bits, no parity, one stop bit and no flow control.
bool AbrePuertoSerie(QSerialPort& puerto, const QString& nombre, qint32 baudios);
// Hands every byte to the serial device within the time limit. On failure the
// bytes still pending are dropped, so that closing the port does not wait on
// them.
bool EscribeTodo(QSerialPort& puerto, const QByteArray& bytes);
