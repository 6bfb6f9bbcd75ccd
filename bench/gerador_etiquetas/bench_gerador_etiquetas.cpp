// 5 000 labels of a user label layout: 1 000 products with a stock of 5, a bar code, two texts (the
// description and a literal one) and a price each, counted "Em estoque", laid out on A4 pages (one and three labels across) and written as a
// PDF; the median of five runs, the process's peak memory and the machine's load.

#include "bench/BenchApoio.h"
#include "platform/report/PdfWriter.h"
#include "printing/screens/EtiquetasGerador.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Every product carries a stock of 5.000, so 1000 of them give the 5000 labels when the count goes
// by stock. appendRow takes its values by position, so the row built in the loop must follow the
// order of the fields declared here.
DataSet produtos(int n)
{
    DataSet d({{QStringLiteral("codigo"), FieldType::String},
               {QStringLiteral("codigobarras"), FieldType::String},
               {QStringLiteral("descricao"), FieldType::String},
               {QStringLiteral("unidade"), FieldType::String},
               {QStringLiteral("quantidade"), FieldType::Decimal, 3},
               {QStringLiteral("precovenda"), FieldType::Decimal, 4}});
    for (int i = 0; i < n; ++i) {
        // Half EAN-13 codes, half 8-digit codes (Interleaved 2 of 5).
        const QString barras = i % 2 ? QStringLiteral("789100031550") : QString::number(20000000 + i);
        QString codigo = barras;
        // Only odd rows need a check digit, since their constant holds the first 12 digits of an
        // EAN-13 code. Counting from zero, digits at even positions weigh 1 and those at odd
        // positions 3: 22 + 3 * 17 = 73, so the digit is 10 - 3 = 7 and the code 7891000315507.
        // The outer modulo turns a 10 into 0 when the sum is a multiple of ten.
        if (i % 2) {
            int soma = 0;
            for (int k = 0; k < 12; ++k)
                soma += (barras.at(k).unicode() - '0') * (k % 2 ? 3 : 1);
            codigo += QString::number((10 - soma % 10) % 10);
        }
        d.appendRow({QString::number(1000 + i), codigo, QStringLiteral("PRODUTO DE TESTE NUMERO ") + QString::number(i),
                     QStringLiteral("UN"), QStringLiteral("5.000"), QString::number(10 + i * 0.01, 'f', 4)});
    }
    return d;
}

DataSet layout(int colunas)
{
    DataSet d({{QStringLiteral("id"), FieldType::Integer},
               {QStringLiteral("tamanhoLargura"), FieldType::Decimal, 3},
               {QStringLiteral("tamanhoAltura"), FieldType::Decimal, 3},
               {QStringLiteral("MargemEsquerda"), FieldType::Decimal, 3},
               {QStringLiteral("MargemSuperior"), FieldType::Decimal, 3},
               {QStringLiteral("EtiquetaColunas"), FieldType::Decimal, 3}});
    d.appendRow({1, QStringLiteral("6.500"), QStringLiteral("3.000"), QStringLiteral("0.400"), QStringLiteral("1.000"),
                 QString::number(colunas)});
    return d;
}

DataSet campos()
{
    // Every column of geradordetalhe, as the layout's field rows come from the database.
    const QStringList nomes{QStringLiteral("inc"),     QStringLiteral("relatorio"), QStringLiteral("linha"),
                            QStringLiteral("coluna"),  QStringLiteral("tabela"),    QStringLiteral("campo"),
                            QStringLiteral("mascara"), QStringLiteral("tabela2"),   QStringLiteral("campo2"),
                            QStringLiteral("mascara2"), QStringLiteral("tabela3"),  QStringLiteral("campo3"),
                            QStringLiteral("mascara3"), QStringLiteral("tipocampo"), QStringLiteral("fonte"),
                            QStringLiteral("fonteTamanho")};
    std::vector<FieldInfo> f;
    for (const QString& n : nomes)
        f.push_back({n, FieldType::String});
    DataSet d(f);
    // Fills one row by position, so its 16 values must stay in the order of the names above. The
    // six empty strings are the second and third table, field and mask, which no field here uses.
    // The lambda writes into the local data set by reference.
    const auto campo = [&](int inc, const char* linha, const char* coluna, const char* tabela, const char* nome,
                           const char* mascara, const char* tipo, int tamanho) {
        d.appendRow({inc, 1, QString::fromLatin1(linha), QString::fromLatin1(coluna), QString::fromLatin1(tabela),
                     QString::fromLatin1(nome), QString::fromLatin1(mascara), QString(), QString(), QString(),
                     QString(), QString(), QString(), QString::fromLatin1(tipo), QStringLiteral("Arial"), tamanho});
    };
    campo(1, "0.5", "0.3", "PRODUTOS", "DESCRICAO", "", "VAR", 9);
    // For the literal text the field column holds the words to print rather than a column name,
    // and the table column says TEXTO.
    campo(2, "0.5", "4.5", "TEXTO", "OFERTA", "", "", 8);
    campo(3, "1.2", "0.3", "PRODUTOS", "PRECOVENDA", "###,##0.00", "DEC", 14);
    campo(4, "1.5", "0.3", "PRODUTOS", "CODIGOBARRAS", "||BARRAS||", "VAR", 8);
    return d;
}

// On Linux ru_maxrss is in kilobytes. It is a high-water mark of the whole process and never
// falls, so the figure printed for three labels across also covers the earlier runs with one
// across.
long picoKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const DataSet lista = produtos(1000);
    const DataSet filial;
    printing::OpcoesEtiquetas o;
    o.tipoqtd = 0; // "Em estoque": 5 each
    for (int colunas : {1, 3}) {
        std::vector<double> tempos;
        int paginas = 0;
        qint64 bytes = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            // The layout and field rows are rebuilt inside the timed span, but they are one row
            // and four rows against 1000 products. The product list is built once, outside it.
            const report::Document d = printing::desenharEtiquetas(layout(colunas), campos(), lista, filial, o);
            const QByteArray pdf = report::writePdf(d);
            tempos.push_back(double(t.nsecsElapsed()) / 1e9);
            paginas = d.pageCount();
            bytes = pdf.size();
        }
        std::printf("%d por linha: 5000 etiquetas, %d paginas, %lld bytes de PDF: %.3f s, pico de memoria %ld MB "
                    "(carga %s)\n",
                    colunas, paginas, static_cast<long long>(bytes), bench::mediana(tempos), picoKb() / 1024,
                    bench::cargaDaMaquina().constData());
    }
    return 0;
}
