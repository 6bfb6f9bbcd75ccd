// 5 000 labels to PDF: model 5 (77 A4 sheets of 65 labels, bar codes) and model 9 (5 000 one-label
// pages), each laid out and written as a PDF; the median of five runs, with the machine's load.

#include "bench/BenchApoio.h"
#include "platform/report/PdfWriter.h"
#include "products/screens/LayoutsEtiquetas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Odd indexes share one 13-digit bar code and even ones get an 8-digit code of their own, from
// 20000000 up, so both lengths alternate through the run. The price rises by 0.01 for each
// product, from 10.00 to 59.99 when n is 5000.
std::vector<etiquetas::Produto> lista(int n)
{
    std::vector<etiquetas::Produto> out;
    for (int i = 0; i < n; ++i) {
        etiquetas::Produto p;
        p.codigo = QString::number(1000 + i);
        p.codigobarras = i % 2 ? QStringLiteral("7891000000007") : QString::number(20000000 + i);
        p.descricao = QStringLiteral("PRODUTO DE TESTE NUMERO ") + QString::number(i);
        p.unidade = QStringLiteral("UN");
        p.quantidade = Currency::fromUnits(1);
        p.precovenda = Currency::fromDouble(10 + i * 0.01);
        out.push_back(p);
    }
    return out;
}

// The product list is built once, before the clock starts, so each of the five passes times only
// the layout and the PDF writing. Both pointers must be valid: every pass overwrites them, and the
// caller reads the last one's values. The result is in seconds.
double medir(int modelo, int* paginas, qint64* bytes)
{
    const auto produtos = lista(5000);
    etiquetas::Opcoes o;
    o.modelo = modelo;
    o.fantasia = QStringLiteral("LOJA EXEMPLO");
    std::vector<double> tempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const report::Document d = etiquetas::etiquetasGraficas(produtos, o);
        const QByteArray pdf = report::writePdf(d);
        // The clock is read before the page count and size are taken, which keeps that bookkeeping
        // out of the sample.
        tempos.push_back(double(t.nsecsElapsed()) / 1e9);
        *paginas = d.pageCount();
        *bytes = pdf.size();
    }
    return bench::mediana(tempos);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int modelo : {5, 9}) {
        int paginas = 0;
        qint64 bytes = 0;
        const double s = medir(modelo, &paginas, &bytes);
        std::printf("modelo %d: 5000 etiquetas, %d paginas, %lld bytes de PDF: %.3f s (carga %s)\n", modelo, paginas,
                    static_cast<long long>(bytes), s, bench::cargaDaMaquina().constData());
    }
    return 0;
}
