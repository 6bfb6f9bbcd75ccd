/*
 * Draws the fuel movement book on report pages. desenharLivroLMC creates the document and hands
 * its pages one by one to desenharTermo or desenharFolha, which place text, boxes and lines at
 * fixed coordinates. The values come in as text, looked up by name in a term's parameters or a
 * sheet's record, and are printed without any calculation. The slot counts come from the postos
 * constants while the positions of the blocks are written out here, so a change of a count also
 * means moving whatever stands beside or below that block.
 */
#include "fuel/screens/LivroLmcPaginas.h"

#include "platform/report/QuebraDeLinhas.h"

#include <QStringList>

namespace postos_telas {

namespace {

using report::Align;
using report::Font;
using report::FontFamily;

Font fonteLivro(double tamanho, bool negrito = false)
{
    Font f;
    f.family = FontFamily::Helvetica;
    f.size = tamanho;
    f.bold = negrito;
    return f;
}

const QColor cinza(225, 225, 225);

// A shaded heading bar of a numbered section.
void secao(report::Page& p, double y, const QString& titulo)
{
    // The grey goes down first, then the frame and the caption over it, so that the fill does not
    // cover them.
    p.filledBox(1, y, 19, 0.5, cinza);
    p.box(1, y, 19, 0.5);
    p.text(1.15, y + 0.36, titulo, fonteLivro(7.5, true));
}

// A box with its item's caption at the top and its value at the bottom.
void caixaItem(report::Page& p, double x, double y, double w, double h, const QString& rotulo, const QString& valor,
           Align alinhamento = Align::Right)
{
    p.box(x, y, w, h);
    p.text(x + 0.1, y + 0.28, rotulo, fonteLivro(5.5));
    // The anchor follows the alignment: the right edge less 0.15, the middle, or the left edge
    // plus 0.15. A right-aligned box at x = 16 with w = 4 has its value end at 19.85.
    const double xv = alinhamento == Align::Right ? x + w - 0.15 : alinhamento == Align::Center ? x + w / 2 : x + 0.15;
    p.text(xv, y + h - 0.18, valor, fonteLivro(9), alinhamento);
}

// A table: a header row of captions and rows of values, each column (x, width) right-aligned.
struct Coluna {
    double x, w;
    QString titulo;
};
// The columns carry their own x and width, so the caller has to make them adjoin. Cells are
// matched to columns by position: a row shorter than the column list gives blank boxes, and cells
// beyond the last column are not drawn.
void tabelaLivro(report::Page& p, double y, const std::vector<Coluna>& colunas, const std::vector<QStringList>& linhas)
{
    const double hCab = 0.6, hLinha = 0.48;
    for (const Coluna& c : colunas) {
        p.box(c.x, y, c.w, hCab);
        p.text(c.x + c.w / 2, y + 0.4, c.titulo, fonteLivro(6, true), Align::Center);
    }
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        // Rows follow the header at a fixed height, so the table ends at y + 0.6 + 0.48 per row.
        // Three receipts from 5.3 end at 7.34, just above the total at 7.35; eight nozzles from
        // 8.95 end at 13.39, just above the box at 13.4.
        const double yl = y + hCab + double(i) * hLinha;
        for (std::size_t k = 0; k < colunas.size(); ++k) {
            const Coluna& c = colunas[k];
            p.box(c.x, yl, c.w, hLinha);
            // QStringList::value returns an empty string for an index past the end, where
            // operator[] would be out of range.
            p.text(c.x + c.w - 0.15, yl + 0.35, linhas[i].value(int(k)), fonteLivro(8), Align::Right);
        }
    }
}

QString campoFolha(const postos::RegistroFolha& r, const QString& nome)
{
    return r.value(nome);
}

} // namespace

// Serves both terms with one layout: the heading and the body come from the parameters "tipo" and
// "textoAbertura", so the closing term also delivers its text under the latter name.
void desenharTermo(report::Page& p, const postos::ParametrosTermo& t)
{
    const auto v = [&](const char* k) { return t.value(QLatin1String(k)); };
    p.box(1.5, 1.5, 18, 26.5, 1);
    p.text(19, 2.3, QStringLiteral("Folha nº ") + v("paginaX"), fonteLivro(9), Align::Right);
    p.text(10.5, 4, QStringLiteral("LIVRO DE MOVIMENTAÇÃO DE COMBUSTÍVEIS - LMC"), fonteLivro(14, true), Align::Center);
    p.text(10.5, 5, QStringLiteral("LIVRO Nº ") + v("nrOrdemLivro"), fonteLivro(11, true), Align::Center);
    p.text(10.5, 7, v("tipo"), fonteLivro(16, true), Align::Center);

    double y = 9;
    const Font corpo = fonteLivro(11);
    // The text is wrapped to a width of 15, from x = 3 to 18 inside the frame, and measured with
    // the same font it is drawn in; a different font in the two places would break lines at the
    // wrong width. Each line moves y down by 0.6, and the particulars start below wherever the
    // text ended.
    for (const QString& l : report::quebrarEmLinhas(v("textoAbertura"), corpo, 15)) {
        p.text(3, y, l, corpo);
        y += 0.6;
    }
    y += 0.8;
    // Caption and parameter name, in printing order. The twelve rows take 0.7 each: after seven
    // lines of text they start at 14 and the last stands at 21.7, just above the place and date,
    // which are fixed at 22.
    const std::vector<std::pair<const char*, const char*>> dados = {
        {"Nome:", "nome"},
        {"Endereço:", "endereco"},
        {"Bairro:", "bairro"},
        {"CEP:", "cep"},
        {"Cidade:", "cidade"},
        {"Estado:", "estado"},
        {"Inscrição Estadual:", "inscricaoEstadual"},
        {"CNPJ:", "cnpj"},
        {"Inscrição Municipal:", "inscricaoMunicipal"},
        {"Distribuidora:", "distribuidora"},
        {"Produto / capacidade do tanque (litros):", "captanque"},
        {"Nº de registro:", "nrRegistro"},
    };
    for (const auto& [rotulo, chave] : dados) {
        // The captions hold accented letters and are read as UTF-8; the parameter names are plain
        // ASCII, so the Latin-1 view used by v is enough for them.
        p.text(3, y, QString::fromUtf8(rotulo), fonteLivro(10, true));
        p.text(10.6, y, v(chave), fonteLivro(10));
        y += 0.7;
    }
    p.text(3, 22, v("local") + QStringLiteral(", ______ de ______________________ de ________."), fonteLivro(11));
    // The names below are centred on the middle of their signature line: 3 to 9.5 gives 6.25, and
    // 11.5 to 18 gives 14.75. Moving a line means moving its three texts.
    p.line(3, 25, 9.5, 25);
    p.line(11.5, 25, 18, 25);
    p.text(6.25, 25.5, v("nomeProprietario"), fonteLivro(9), Align::Center);
    p.text(6.25, 26, QStringLiteral("CPF/CNPJ: ") + v("cpfProprietario"), fonteLivro(9), Align::Center);
    p.text(6.25, 26.5, QStringLiteral("Proprietário"), fonteLivro(8), Align::Center);
    p.text(14.75, 25.5, v("nomeContador"), fonteLivro(9), Align::Center);
    p.text(14.75, 26, QStringLiteral("CRC: ") + v("crcContador"), fonteLivro(9), Align::Center);
    p.text(14.75, 26.5, QStringLiteral("Contador"), fonteLivro(8), Align::Center);
}

// Draws one day's sheet from top to bottom between x = 1 and 20. The sums quoted in the captions,
// such as "3.1 + 4.3", are not worked out here: each result is a field of its own in the record,
// so the figures agree only as far as the record does.
void desenharFolha(report::Page& p, const postos::RegistroFolha& r)
{
    const auto v = [&](const QString& k) { return campoFolha(r, k); };
    p.text(1, 1.5, QStringLiteral("LIVRO DE MOVIMENTAÇÃO DE COMBUSTÍVEIS (LMC)"), fonteLivro(12, true));
    p.text(20, 1.5, QStringLiteral("Folha nº ") + v(QStringLiteral("folhaNR")), fonteLivro(10, true), Align::Right);

    caixaItem(p, 1, 2, 14, 0.9, QStringLiteral("1 - PRODUTO"), v(QStringLiteral("produto")), Align::Left);
    caixaItem(p, 15, 2, 5, 0.9, QStringLiteral("2 - DATA"), v(QStringLiteral("data")), Align::Center);

    // 3: the tanks' openings.
    secao(p, 3.2, QStringLiteral("3 - ESTOQUE DE ABERTURA (MEDIÇÃO NO INÍCIO DO DIA)"));
    // Boxes 3 wide start at 1, 4, 7, 10 and 13, so five tanks end at 16, exactly where the total
    // begins. A sixth would be drawn over the total.
    for (int i = 1; i <= postos::SlotsTanques; ++i)
        caixaItem(p, 1 + (i - 1) * 3, 3.7, 3, 0.9, QStringLiteral("TANQUE %1").arg(i), v(QStringLiteral("abertura%1").arg(i)));
    caixaItem(p, 16, 3.7, 4, 0.9, QStringLiteral("3.1 - ESTOQUE DE ABERTURA"), v(QStringLiteral("estoqueAbertura")));

    // 4: the deliveries.
    secao(p, 4.8, QStringLiteral("4 - VOLUME RECEBIDO NO DIA (EM LITROS)"));
    std::vector<QStringList> recebidos;
    // The field names carry the slot number from 1, for example "nf2volume" for the second
    // receipt. The cells are pushed in the order of the columns given to the table below.
    for (int i = 1; i <= postos::SlotsRecebidos; ++i)
        recebidos.push_back({v(QStringLiteral("nf%1nr").arg(i)), v(QStringLiteral("nf%1data").arg(i)),
                             v(QStringLiteral("nf%1tanque").arg(i)), v(QStringLiteral("nf%1volume").arg(i))});
    tabelaLivro(p, 5.3,
           {{1, 5, QStringLiteral("NOTA FISCAL Nº")},
            {6, 3.5, QStringLiteral("DATA")},
            {9.5, 4.5, QStringLiteral("4.1 - TANQUE DESCARGA")},
            {14, 6, QStringLiteral("4.2 - VOLUME RECEBIDO")}},
           recebidos);
    caixaItem(p, 1, 7.35, 9.5, 0.9, QStringLiteral("4.3 - TOTAL RECEBIDO"), v(QStringLiteral("volumerecebido")));
    caixaItem(p, 10.5, 7.35, 9.5, 0.9, QStringLiteral("4.4 - VOLUME DISPONÍVEL (3.1 + 4.3)"), v(QStringLiteral("volumedisponivel")));

    // 5: the nozzles.
    secao(p, 8.45, QStringLiteral("5 - VOLUME VENDIDO NO DIA (EM LITROS)"));
    std::vector<QStringList> bicos;
    for (int i = 1; i <= postos::SlotsBicos; ++i) {
        QStringList l;
        // The suffixes follow the column order of the table below, closing before opening. Slot 3
        // reads "vv3tanque", "vv3bico", "vv3fechamento" and so on; reordering one list without the
        // other puts figures under the wrong caption.
        for (const char* c : {"tanque", "bico", "fechamento", "abertura", "afericoes", "vendasbico"})
            l << v(QStringLiteral("vv%1").arg(i) + QLatin1String(c));
        bicos.push_back(l);
    }
    tabelaLivro(p, 8.95,
           {{1, 2, QStringLiteral("5.1 - TANQUE")},
            {3, 2, QStringLiteral("5.2 - BICO")},
            {5, 3.75, QStringLiteral("5.3 + FECHAMENTO")},
            {8.75, 3.75, QStringLiteral("5.4 - ABERTURA")},
            {12.5, 3.75, QStringLiteral("5.5 - AFERIÇÕES")},
            {16.25, 3.75, QStringLiteral("5.6 = VENDAS NO BICO")}},
           bicos);
    caixaItem(p, 10.5, 13.4, 9.5, 0.9, QStringLiteral("5.7 - VENDAS NO DIA"), v(QStringLiteral("vendasdia")));

    // 6, 7, 8: book stock, closing stock, losses and gains.
    caixaItem(p, 1, 14.5, 19, 0.9, QStringLiteral("6 - ESTOQUE ESCRITURAL (4.4 - 5.7)"), v(QStringLiteral("estoqueescritural")));
    secao(p, 15.6, QStringLiteral("7 - ESTOQUE DE FECHAMENTO (MEDIÇÃO NO FIM DO DIA)"));
    // Same grid as the opening measurements: five boxes of 3 reach x = 16, where the physical
    // total starts.
    for (int i = 1; i <= postos::SlotsTanques; ++i)
        caixaItem(p, 1 + (i - 1) * 3, 16.1, 3, 0.9, QStringLiteral("TANQUE %1").arg(i), v(QStringLiteral("fctanque%1").arg(i)));
    caixaItem(p, 16, 16.1, 4, 0.9, QStringLiteral("FECHAMENTO FÍSICO"), v(QStringLiteral("fctotal")));
    caixaItem(p, 1, 17.2, 9.5, 0.9, QStringLiteral("7 - ESTOQUE DE FECHAMENTO"), v(QStringLiteral("estoquefechamento")));
    caixaItem(p, 10.5, 17.2, 9.5, 0.9, QStringLiteral("8 - PERDAS (-) / SOBRAS (+)  (7 - 6)"), v(QStringLiteral("perdassobras")));

    // 10: the value sold.
    secao(p, 18.3, QStringLiteral("10 - VALOR DAS VENDAS"));
    caixaItem(p, 1, 18.8, 5.5, 0.9, QStringLiteral("PREÇO NA BOMBA"), v(QStringLiteral("valorbomba")));
    caixaItem(p, 6.5, 18.8, 7, 0.9, QStringLiteral("10.1 - VALOR DAS VENDAS NO DIA (5.7 x PREÇO)"), v(QStringLiteral("vendascalc")));
    caixaItem(p, 13.5, 18.8, 6.5, 0.9, QStringLiteral("VALOR ACUMULADO NO MÊS"), v(QStringLiteral("acumuladomes")));

    // The last two boxes get a caption and no value, leaving their space blank on the printed
    // sheet.
    p.box(1, 20, 19, 3.6);
    p.text(1.15, 20.35, QStringLiteral("OBSERVAÇÕES"), fonteLivro(6.5, true));
    p.box(1, 23.8, 19, 4);
    p.text(1.15, 24.15, QStringLiteral("DESTINADO À FISCALIZAÇÃO"), fonteLivro(6.5, true));
}

report::Document desenharLivroLMC(const postos::LivroLmc& livro)
{
    report::Document doc;
    doc.title = QStringLiteral("Livro de Movimentação de Combustíveis - LMC");
    // Room for the sheets plus the two optional terms, so 31 sheets need at most 33 pages.
    doc.pages.reserve(livro.folhas.size() + 2);
    // Pages stand in the order they are added, which is the order of the book. With both flags off
    // and no sheets the document has a title and no pages.
    if (livro.termoAbertura)
        desenharTermo(doc.addPage(), livro.abertura());
    for (const postos::RegistroFolha& r : livro.folhas)
        desenharFolha(doc.addPage(), r);
    if (livro.termoEncerramento)
        desenharTermo(doc.addPage(), livro.encerramento());
    return doc;
}

} // namespace postos_telas
