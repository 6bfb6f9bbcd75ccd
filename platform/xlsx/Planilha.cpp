/*
 * Builds a one-sheet workbook with libxlsxwriter and puts it under its final name only when it is
 * complete. Each cell writer hands its value to the library, notes the cell in escritas_ and
 * raises the column's longest content in larguras_. Formats given to formatar are kept as ranges,
 * which texto consults, so a range must be set before its texts. fechar uses all of this to fill
 * the untouched cells of the ranges, set the column widths, write the partial file and rename it.
 * It is the last call on the object: afterwards there is no workbook left to write to.
 */
#include "platform/xlsx/Planilha.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace xlsx {

// The library's handles, kept out of the header. The workbook owns the sheet, so only livro is
// ever freed; a null livro means there is nothing left to free.
struct Planilha::Estado {
    lxw_workbook* livro = nullptr;
    lxw_worksheet* aba = nullptr;
};

// A rectangle of cells, 0-based with both ends included. The format belongs to the workbook and
// lives as long as it does.
struct Planilha::Faixa {
    int l1, c1, l2, c2;
    lxw_format* formato;
    double escala; // the width of its characters against the sheet's default type
};

namespace {


// The workbook is written beside its final name and renamed over it once complete, so a failed write
// never leaves a partial file (nor spoils the file it would have replaced).
QString caminhoParcial(const QString& caminho)
{
    // For /a/p.xlsx this gives /a/.p.xlsx.parcial. Staying in the same folder keeps both names on
    // one file system, which the rename in fechar needs.
    const QFileInfo f(caminho);
    return f.absoluteDir().filePath(QLatin1Char('.') + f.fileName() + QStringLiteral(".parcial"));
}

} // namespace

Planilha::Planilha(const QString& caminho, const QString& nomeAba) : e_(std::make_unique<Estado>()), caminho_(caminho)
{
    const QByteArray nome = caminhoParcial(caminho).toUtf8();
    // The library only notes the name here and opens the file on closing, so a missing folder
    // shows up in fechar.
    e_->livro = workbook_new(nome.constData());
    if (!e_->livro)
        throw std::runtime_error(("Não foi possível criar a planilha " + caminho.toStdString()));
    // Spreadsheets allow 31 characters in a sheet name. The cut comes before the UTF-8 conversion,
    // so an accented letter counts as one and is not split between its bytes.
    const QByteArray aba = nomeAba.left(31).toUtf8();
    e_->aba = workbook_add_worksheet(e_->livro, aba.constData());
    if (!e_->aba)
        throw std::runtime_error("Não foi possível criar a aba da planilha.");
}

Planilha::~Planilha()
{
    // A sheet never closed (an error on the way) is abandoned: its memory is freed, no file is left.
    if (e_ && e_->livro) {
        // fechar clears livro before it closes the workbook, so one that was closed, with or
        // without success, is not freed a second time.
        lxw_workbook_free(e_->livro);
        e_->livro = nullptr;
    }
}

// Turns a library error code into an exception that names the operation. The code travels as int
// so that the header needs no library type.
void Planilha::verificar(int erro, const char* operacao)
{
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error(std::string(operacao) + ": " + lxw_strerror(lxw_error(erro)));
}

// Keeps the longest content seen in a column; columns skipped on the way get 0. The index must not
// be negative. Nothing reaches the sheet until fechar.
void Planilha::largura(int coluna, int caracteres)
{
    if (coluna >= int(larguras_.size()))
        larguras_.resize(coluna + 1, 0);
    larguras_[coluna] = std::max(larguras_[coluna], caracteres);
}

const Planilha::Faixa* Planilha::faixaDe(int linha, int coluna) const
{
    // Searched from the newest range back, which is what makes a later range win. The pointer
    // returned is into faixas_ and holds only until the next formatar.
    for (auto it = faixas_.rbegin(); it != faixas_.rend(); ++it)
        if (linha >= it->l1 && linha <= it->l2 && coluna >= it->c1 && coluna <= it->c2)
            return &*it;
    return nullptr;
}

void* Planilha::formatoDe(int linha, int coluna) const
{
    const Faixa* f = faixaDe(linha, coluna);
    return f ? f->formato : nullptr;
}

void* Planilha::formatoNumero(const QString& codigo)
{
    // Formats are shared by code, so a thousand amounts with "0.00" use one workbook format
    // instead of a thousand.
    auto it = formatosNumero_.find(codigo);
    if (it != formatosNumero_.end())
        return it->second;
    lxw_format* f = workbook_add_format(e_->livro);
    format_set_num_format(f, codigo.toUtf8().constData());
    formatosNumero_[codigo] = f;
    return f;
}

void Planilha::formatar(int linha1, int coluna1, int linha2, int coluna2, const Formato& f)
{
    // Each call makes a new format; a field left empty or zero is not set, so the library's
    // default stays.
    lxw_format* x = workbook_add_format(e_->livro);
    if (!f.fonte.isEmpty())
        format_set_font_name(x, f.fonte.toUtf8().constData());
    if (f.tamanho > 0)
        format_set_font_size(x, f.tamanho);
    if (f.negrito)
        format_set_bold(x);
    if (f.italico)
        format_set_italic(x);
    if (f.cor)
        format_set_font_color(x, lxw_color_t(*f.cor));
    if (f.fundo) {
        // A fill colour shows only with a pattern. For a solid one the library writes this
        // background colour as the pattern's fgColor in the file.
        format_set_pattern(x, LXW_PATTERN_SOLID);
        format_set_bg_color(x, lxw_color_t(*f.fundo));
    }
    // The sheet's default type is 11 points; a larger or bold one takes more room per character.
    const double escala = (f.tamanho > 0 ? f.tamanho / 11.0 : 1.0) * (f.negrito ? 1.1 : 1.0);
    faixas_.push_back({linha1, coluna1, linha2, coluna2, x, escala});
}

void Planilha::larguraColuna(int coluna, double caracteres)
{
    if (coluna >= int(larguraFixa_.size()))
        larguraFixa_.resize(coluna + 1, 0);
    // Unlike largura, the last value set replaces the earlier one.
    larguraFixa_[coluna] = caracteres;
}

void Planilha::alturaLinha(int linha, double pontos)
{
    verificar(worksheet_set_row(e_->aba, lxw_row_t(linha), pontos, nullptr), "Altura da linha");
}

void Planilha::texto(int linha, int coluna, const QString& valor)
{
    const QByteArray t = valor.toUtf8();
    verificar(worksheet_write_string(e_->aba, lxw_row_t(linha), lxw_col_t(coluna), t.constData(),
                                     static_cast<lxw_format*>(formatoDe(linha, coluna))),
              "Escrever texto");
    // Noted only after the write succeeded; fechar would otherwise put a blank over the text.
    escritas_.push_back({linha, coluna});
    const Faixa* f = faixaDe(linha, coluna);
    // A 6-letter text in 12-point bold has the scale 12/11 x 1.1 = 1.2, so it counts as 7.2,
    // rounded up to 8 characters.
    largura(coluna, int(std::ceil(double(valor.size()) * (f ? f->escala : 1.0))));
}

void Planilha::numero(int linha, int coluna, Currency valor, int decimais)
{
    // Currency is shown with 0 to 4 decimals here, and anything outside is brought to the nearer
    // end. 2 gives the mask "0.00" and 0 gives "0". The value itself is rounded too, so the cell
    // holds the number it shows.
    decimais = std::clamp(decimais, 0, 4);
    const QString mascara = decimais == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimais, u'0');
    numero(linha, coluna, valor.rounded(decimais), mascara, valor.toString(decimais));
}

void Planilha::numero(int linha, int coluna, Currency valor, const QString& formato, const QString& comoAparece)
{
    verificar(worksheet_write_number(e_->aba, lxw_row_t(linha), lxw_col_t(coluna), valor.toDouble(),
                                     static_cast<lxw_format*>(formatoNumero(formato))),
              "Escrever número");
    escritas_.push_back({linha, coluna});
    // The width comes from the caller's text because the format is applied only by the spreadsheet
    // program.
    largura(coluna, int(comoAparece.size()));
}

void Planilha::data(int linha, int coluna, const QDate& valor)
{
    // The cell is not noted as written either, so inside a formatted range fechar still gives it a
    // blank with the format.
    if (!valor.isValid())
        return;
    lxw_datetime d = {};
    d.year = valor.year();
    d.month = valor.month();
    d.day = valor.day();
    verificar(worksheet_write_datetime(e_->aba, lxw_row_t(linha), lxw_col_t(coluna), &d,
                                       static_cast<lxw_format*>(formatoNumero(QStringLiteral("dd/mm/yyyy")))),
              "Escrever data");
    escritas_.push_back({linha, coluna});
    // dd/mm/yyyy has 10 characters for any day and month.
    largura(coluna, 10);
}

void Planilha::titulo(const QString& titulo)
{
    titulo_ = titulo.toUtf8();
    // Zeroed so that the other properties stay unset. The title field is a char*, pointing at the
    // bytes titulo_ holds.
    lxw_doc_properties propriedades = {};
    propriedades.title = titulo_.data();
    verificar(workbook_set_properties(e_->livro, &propriedades), "Título da planilha");
}

void Planilha::fechar()
{
    // The formatted cells nothing was written to still show their format.
    std::sort(escritas_.begin(), escritas_.end());
    for (const Faixa& f : faixas_)
        for (int l = f.l1; l <= f.l2; ++l)
            for (int c = f.c1; c <= f.c2; ++c)
                if (!std::binary_search(escritas_.begin(), escritas_.end(), std::pair{l, c})) {
                    verificar(worksheet_write_blank(e_->aba, lxw_row_t(l), lxw_col_t(c),
                                                    static_cast<lxw_format*>(formatoDe(l, c))),
                              "Formatar célula");
                    // Inserted in its sorted place, which the binary search depends on; a cell
                    // under two ranges is thus blanked once, with the format of the later range.
                    escritas_.insert(std::upper_bound(escritas_.begin(), escritas_.end(), std::pair{l, c}),
                                     std::pair{l, c});
                }
    const size_t colunas = std::max(larguras_.size(), larguraFixa_.size());
    for (size_t c = 0; c < colunas; ++c) {
        const double fixa = c < larguraFixa_.size() ? larguraFixa_[c] : 0;
        // Two characters of margin and never under 8: content of 17 gives 19. A set width wins
        // only when larger, as 27 does over 13 + 2 = 15.
        const int ajustada = c < larguras_.size() ? std::max(8, larguras_[c] + 2) : 8;
        worksheet_set_column(e_->aba, lxw_col_t(c), lxw_col_t(c), std::max(fixa, double(ajustada)), nullptr);
    }
    lxw_workbook* livro = e_->livro;
    e_->livro = nullptr; // workbook_close frees it, whatever it returns
    const QString parcial = caminhoParcial(caminho_);
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR) {
        QFile::remove(parcial);
        throw std::runtime_error(std::string("Não foi possível gravar a planilha: ") + lxw_strerror(erro));
    }
    // On POSIX systems rename replaces an existing file in one step, so the old file stays whole
    // until then. It fails when a folder has the name, and the partial file is removed.
    if (std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(caminho_).constData()) != 0) {
        QFile::remove(parcial);
        throw std::runtime_error("Não foi possível gravar a planilha " + caminho_.toStdString());
    }
}

} // namespace xlsx
