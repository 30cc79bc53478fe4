// The rows SQLite gives a read, kept as it gave them (LoteSqlite), and the
// groups of a grouped sum added up as the rows are read (GruposSqlite): the
// SQLite engine's own buffers, private to motor_sqlite.cpp.
#pragma once

#include "platform/motor.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <sqlite3.h>

namespace motor_sqlite_detail {

struct CeldaSqlite {
    qint64 valor;   // the integer, the float's bits, or the text's offset
    int largo;
    LoteFilas::Tipo tipo;
};

// Buffers of reads gone, kept for the next ones: a walk reads window after
// window of the same size, and memory taken anew for each would be faulted in
// page by page and grown by copying, costing more than the rows themselves.
struct ReservaLotes {
    static constexpr size_t kReservas = 4;
    static constexpr size_t kBytesMaximos = size_t(32) << 20;
    std::vector<std::vector<CeldaSqlite>> celdas;
    std::vector<std::string> textos;
};

// The rows of one read: every cell in one array, every text in one buffer.
class LoteSqlite final : public LoteFilas {
public:
    using Celda = CeldaSqlite;
    explicit LoteSqlite(std::shared_ptr<ReservaLotes> reserva) : reserva_(std::move(reserva))
    {
        if (!reserva_->celdas.empty()) {
            celdas_ = std::move(reserva_->celdas.back());
            reserva_->celdas.pop_back();
        }
        if (!reserva_->textos.empty()) {
            textos_ = std::move(reserva_->textos.back());
            reserva_->textos.pop_back();
        }
    }
    ~LoteSqlite() override
    {
        if (reserva_->celdas.size() < ReservaLotes::kReservas &&
            celdas_.capacity() * sizeof(Celda) <= ReservaLotes::kBytesMaximos) {
            celdas_.clear();
            reserva_->celdas.push_back(std::move(celdas_));
        }
        if (reserva_->textos.size() < ReservaLotes::kReservas && textos_.capacity() <= ReservaLotes::kBytesMaximos) {
            textos_.clear();
            reserva_->textos.push_back(std::move(textos_));
        }
    }
    Tipo TipoDe(int fila, int col) const override { return celdas_[Indice(fila, col)].tipo; }
    qint64 Entero(int fila, int col) const override { return celdas_[Indice(fila, col)].valor; }
    double Flotante(int fila, int col) const override
    {
        double d;
        std::memcpy(&d, &celdas_[Indice(fila, col)].valor, sizeof d);
        return d;
    }
    QByteArrayView Texto(int fila, int col) const override
    {
        const Celda& c = celdas_[Indice(fila, col)];
        return QByteArrayView(textos_.data() + c.valor, c.largo);
    }

    void Empieza(int columnas)
    {
        columnas_ = columnas;
        filas_ = 0;
        celdas_.clear();
        textos_.clear();   // both keep their room
        celdas_.reserve(size_t(columnas) * 8);
    }
    // Copies the statement's current row.
    void Agrega(sqlite3_stmt* st)
    {
        for (int i = 0; i < columnas_; ++i) {
            Celda c{0, 0, Tipo::Nulo};
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                c.tipo = Tipo::Entero;
                c.valor = sqlite3_column_int64(st, i);
                break;
            case SQLITE_FLOAT: {
                c.tipo = Tipo::Flotante;
                const double d = sqlite3_column_double(st, i);
                std::memcpy(&c.valor, &d, sizeof d);
                break;
            }
            case SQLITE_NULL: break;
            default: {   // texts (and blobs, taken as their bytes)
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                c.tipo = Tipo::Texto;
                c.largo = sqlite3_column_bytes(st, i);
                c.valor = qint64(textos_.size());
                if (t && c.largo > 0)
                    textos_.append(t, size_t(c.largo));
                break;
            }
            }
            celdas_.push_back(c);
        }
        ++filas_;
    }

    // A row made by the program, cell after cell, then closed.
    void AgregaCelda(Tipo tipo, qint64 valor, const char* texto = nullptr, int largo = 0)
    {
        Celda c{valor, largo, tipo};
        if (tipo == Tipo::Texto) {
            c.valor = qint64(textos_.size());
            if (largo > 0)
                textos_.append(texto, size_t(largo));
        }
        celdas_.push_back(c);
    }
    void CierraFila() { ++filas_; }

private:
    size_t Indice(int fila, int col) const { return size_t(fila) * size_t(columnas_) + size_t(col); }
    std::shared_ptr<ReservaLotes> reserva_;
    std::vector<Celda> celdas_;
    std::string textos_;
};

// The groups of a read added up as it is read: a row's group values make
// its key (a null, a number, a text, each tagged, so 1 and '1' differ and 1
// and 1.0 do not, as GROUP BY has them); each group keeps its count and one
// sum per further column, added as SQLite's sum() adds (whole numbers exactly,
// a fraction or an overflow makes the sum a float). Handed over in ascending
// order of the group values: null, numbers, texts by their bytes.
class GruposSqlite {
public:
    explicit GruposSqlite(int columnasGrupo) : columnasGrupo_(columnasGrupo) {}

    void Empieza(int columnas)
    {
        columnas_ = columnas;
        indices_.clear();
        grupos_.clear();
    }

    void Agrega(sqlite3_stmt* st)
    {
        llave_.clear();
        for (int i = 0; i < columnasGrupo_; ++i)
            AgregaALlave(st, i);
        auto [it, nuevo] = indices_.try_emplace(llave_, grupos_.size());
        if (nuevo)
            grupos_.push_back({&it->first, 0, std::vector<Suma>(size_t(columnas_ - columnasGrupo_))});
        Grupo& g = grupos_[it->second];
        ++g.filas;
        for (int i = columnasGrupo_; i < columnas_; ++i)
            g.sumas[size_t(i - columnasGrupo_)].Agrega(st, i);
    }

    void Entrega(LoteSqlite& lote)
    {
        std::vector<const Grupo*> orden;
        orden.reserve(grupos_.size());
        for (const Grupo& g : grupos_)
            orden.push_back(&g);
        std::sort(orden.begin(), orden.end(), [](const Grupo* a, const Grupo* b) { return Compara(*a->llave, *b->llave) < 0; });
        lote.Empieza(columnas_ + 1);   // the group values, the sums, the count
        for (const Grupo* g : orden) {
            std::string_view resto(*g->llave);
            for (int i = 0; i < columnasGrupo_; ++i) {
                const Valor v = Lee(resto);
                lote.AgregaCelda(v.tipo, v.valor, v.texto.data(), int(v.texto.size()));
            }
            for (const Suma& s : g->sumas)
                s.Entrega(lote);
            lote.AgregaCelda(LoteFilas::Tipo::Entero, g->filas);
            lote.CierraFila();
        }
    }

private:
    struct Suma {
        qint64 entero = 0;
        double real = 0;
        bool hay = false;
        bool flotante = false;
        void Agrega(sqlite3_stmt* st, int col)
        {
            switch (sqlite3_column_type(st, col)) {
            case SQLITE_NULL: return;
            case SQLITE_INTEGER: {
                const qint64 v = sqlite3_column_int64(st, col);
                hay = true;
                real += double(v);
                if (!flotante && __builtin_add_overflow(entero, v, &entero))
                    flotante = true;
                return;
            }
            default:
                hay = true;
                real += sqlite3_column_double(st, col);
                flotante = true;
            }
        }
        void Entrega(LoteSqlite& lote) const
        {
            if (!hay) {
                lote.AgregaCelda(LoteFilas::Tipo::Nulo, 0);
            } else if (flotante) {
                qint64 bits;
                std::memcpy(&bits, &real, sizeof bits);
                lote.AgregaCelda(LoteFilas::Tipo::Flotante, bits);
            } else {
                lote.AgregaCelda(LoteFilas::Tipo::Entero, entero);
            }
        }
    };
    struct Grupo {
        const std::string* llave;
        qint64 filas;
        std::vector<Suma> sumas;
    };
    struct Valor {
        LoteFilas::Tipo tipo = LoteFilas::Tipo::Nulo;
        qint64 valor = 0;
        std::string_view texto;
    };

    // Tags in the order the groups are handed over.
    static constexpr char kNulo = 0, kEntero = 1, kFlotante = 2, kTexto = 3;

    void AgregaALlave(sqlite3_stmt* st, int col)
    {
        switch (sqlite3_column_type(st, col)) {
        case SQLITE_NULL: llave_.push_back(kNulo); return;
        case SQLITE_INTEGER: AgregaNumero(kEntero, sqlite3_column_int64(st, col)); return;
        case SQLITE_FLOAT: {
            const double d = sqlite3_column_double(st, col);
            // A float of a whole value groups with the integer.
            if (d >= -9.0e18 && d <= 9.0e18 && d == std::floor(d)) {
                AgregaNumero(kEntero, qint64(d));
            } else {
                qint64 bits;
                std::memcpy(&bits, &d, sizeof bits);
                AgregaNumero(kFlotante, bits);
            }
            return;
        }
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
            const int largo = sqlite3_column_bytes(st, col);
            llave_.push_back(kTexto);
            llave_.append(reinterpret_cast<const char*>(&largo), sizeof largo);
            if (t && largo > 0)
                llave_.append(t, size_t(largo));
        }
        }
    }
    void AgregaNumero(char tag, qint64 v)
    {
        llave_.push_back(tag);
        llave_.append(reinterpret_cast<const char*>(&v), sizeof v);
    }

    static Valor Lee(std::string_view& resto)
    {
        Valor v;
        const char tag = resto.front();
        resto.remove_prefix(1);
        if (tag == kNulo)
            return v;
        if (tag == kTexto) {
            int largo;
            std::memcpy(&largo, resto.data(), sizeof largo);
            resto.remove_prefix(sizeof largo);
            v.tipo = LoteFilas::Tipo::Texto;
            v.texto = resto.substr(0, size_t(largo));
            resto.remove_prefix(size_t(largo));
            return v;
        }
        std::memcpy(&v.valor, resto.data(), sizeof v.valor);
        resto.remove_prefix(sizeof v.valor);
        v.tipo = tag == kEntero ? LoteFilas::Tipo::Entero : LoteFilas::Tipo::Flotante;
        return v;
    }
    static double ComoReal(const Valor& v)
    {
        if (v.tipo == LoteFilas::Tipo::Entero)
            return double(v.valor);
        double d;
        std::memcpy(&d, &v.valor, sizeof d);
        return d;
    }
    static int Compara(std::string_view a, std::string_view b)
    {
        while (!a.empty() && !b.empty()) {
            const Valor x = Lee(a), y = Lee(b);
            const int rx = x.tipo == LoteFilas::Tipo::Nulo ? 0 : x.tipo == LoteFilas::Tipo::Texto ? 2 : 1;
            const int ry = y.tipo == LoteFilas::Tipo::Nulo ? 0 : y.tipo == LoteFilas::Tipo::Texto ? 2 : 1;
            if (rx != ry)
                return rx < ry ? -1 : 1;
            if (rx == 1) {
                if (x.tipo == LoteFilas::Tipo::Entero && y.tipo == LoteFilas::Tipo::Entero) {
                    if (x.valor != y.valor)
                        return x.valor < y.valor ? -1 : 1;
                } else if (ComoReal(x) != ComoReal(y)) {
                    return ComoReal(x) < ComoReal(y) ? -1 : 1;
                }
            } else if (rx == 2) {
                const int c = x.texto.compare(y.texto);
                if (c != 0)
                    return c;
            }
        }
        return 0;
    }

    int columnasGrupo_;
    int columnas_ = 0;
    std::string llave_;
    std::unordered_map<std::string, size_t> indices_;
    std::vector<Grupo> grupos_;
};

}  // namespace motor_sqlite_detail
