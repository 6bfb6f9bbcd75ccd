#include "platform/xlsx/Planilha.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace xlsx {

struct Planilha::Estado {
    lxw_workbook* livro = nullptr;
    lxw_worksheet* aba = nullptr;
    lxw_format* formatos[5] = {};
};

namespace {

// The workbook is written beside its final name and renamed over it once complete, so a failed write
// never leaves a partial file (nor spoils the file it would have replaced).
QString caminhoParcial(const QString& caminho)
{
    const QFileInfo f(caminho);
    return f.absoluteDir().filePath(QLatin1Char('.') + f.fileName() + QStringLiteral(".parcial"));
}

} // namespace

Planilha::Planilha(const QString& caminho, const QString& nomeAba) : e_(std::make_unique<Estado>()), caminho_(caminho)
{
    const QByteArray nome = caminhoParcial(caminho).toUtf8();
    e_->livro = workbook_new(nome.constData());
    if (!e_->livro)
        throw std::runtime_error(("Não foi possível criar a planilha " + caminho.toStdString()));
    const QByteArray aba = nomeAba.left(31).toUtf8();
    e_->aba = workbook_add_worksheet(e_->livro, aba.constData());
    if (!e_->aba)
        throw std::runtime_error("Não foi possível criar a aba da planilha.");
}

Planilha::~Planilha()
{
    // A sheet never closed (an error on the way) is abandoned: its memory is freed, no file is left.
    if (e_ && e_->livro) {
        lxw_workbook_free(e_->livro);
        e_->livro = nullptr;
    }
}

void Planilha::verificar(int erro, const char* operacao)
{
    if (erro != LXW_NO_ERROR)
        throw std::runtime_error(std::string(operacao) + ": " + lxw_strerror(lxw_error(erro)));
}

void Planilha::largura(int coluna, int caracteres)
{
    if (coluna >= int(larguras_.size()))
        larguras_.resize(coluna + 1, 0);
    larguras_[coluna] = std::max(larguras_[coluna], caracteres);
}

void Planilha::texto(int linha, int coluna, const QString& valor)
{
    const QByteArray t = valor.toUtf8();
    verificar(worksheet_write_string(e_->aba, lxw_row_t(linha), lxw_col_t(coluna), t.constData(), nullptr),
              "Escrever texto");
    largura(coluna, int(valor.size()));
}

void Planilha::numero(int linha, int coluna, Currency valor, int decimais)
{
    decimais = std::clamp(decimais, 0, 4);
    if (!e_->formatos[decimais]) {
        e_->formatos[decimais] = workbook_add_format(e_->livro);
        const std::string mascara = decimais == 0 ? "0" : "0." + std::string(size_t(decimais), '0');
        format_set_num_format(e_->formatos[decimais], mascara.c_str());
    }
    verificar(worksheet_write_number(e_->aba, lxw_row_t(linha), lxw_col_t(coluna), valor.rounded(decimais).toDouble(),
                                     e_->formatos[decimais]),
              "Escrever número");
    largura(coluna, int(valor.toString(decimais).size()));
}

void Planilha::titulo(const QString& titulo)
{
    titulo_ = titulo.toUtf8();
    lxw_doc_properties propriedades = {};
    propriedades.title = titulo_.data();
    verificar(workbook_set_properties(e_->livro, &propriedades), "Título da planilha");
}

void Planilha::fechar()
{
    for (size_t c = 0; c < larguras_.size(); ++c)
        worksheet_set_column(e_->aba, lxw_col_t(c), lxw_col_t(c), std::max(8, larguras_[c] + 2), nullptr);
    lxw_workbook* livro = e_->livro;
    e_->livro = nullptr; // workbook_close frees it, whatever it returns
    const QString parcial = caminhoParcial(caminho_);
    const lxw_error erro = workbook_close(livro);
    if (erro != LXW_NO_ERROR) {
        QFile::remove(parcial);
        throw std::runtime_error(std::string("Não foi possível gravar a planilha: ") + lxw_strerror(erro));
    }
    if (std::rename(QFile::encodeName(parcial).constData(), QFile::encodeName(caminho_).constData()) != 0) {
        QFile::remove(parcial);
        throw std::runtime_error("Não foi possível gravar a planilha " + caminho_.toStdString());
    }
}

} // namespace xlsx
