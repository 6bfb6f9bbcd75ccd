/*
 * Lays a sale out on pages from top to bottom, with linhax_ as the one moving position shared by
 * header, body and page break. Laser::desenhar opens the first page, lets corpo write the blocks
 * and adds the footers last, because the page total is known only then. In corpo the blocks call
 * quebrar before they draw; when that opens a page, cabecalho draws the header again and leaves
 * linhax_ under the column heading, where the block carries on. Texts go to the newest page in
 * doc_, and only rodapes goes back to finished ones.
 */
#include "printing/screens/ReciboLaser.h"

#include "printing/screens/TextoCarta.h"
#include "printing/screens/TextoRolo.h"

namespace printing {

namespace recibo_laser {

using report::Align;

const QString regua(124, QLatin1Char('_'));
const QString nomeProduto = QStringLiteral(" TOLV.net ");
constexpr double LimitePagina = 24.0;

QString moeda(Currency v)
{
    return rolo::mascara(QStringLiteral("#,##0.00"), v);
}

// The pen of the banded report: linhax the vertical position, every text in Arial 8.
class Laser {
public:
    // Only references to the sale and the footer data are kept, so both must outlive the object;
    // Imprimir_cupom_laser meets this by drawing within the same expression.
    Laser(const DadosCupom& d, const RodapeLaser& extra) : d_(d), extra_(extra)
    {
        fonte_.family = report::FontFamily::Helvetica;
        fonte_.size = 8;
    }

    report::Document desenhar()
    {
        doc_.title = QStringLiteral("Cupom de venda");
        novaPagina();
        corpo();
        rodapes();
        // doc_ is a member, so without std::move it would be copied. The move leaves doc_ spent,
        // which limits a Laser to one call of desenhar.
        return std::move(doc_);
    }

private:
    void texto(double x, double y, const QString& t, Align a = Align::Left)
    {
        doc_.pages.back().text(x, y, t, fonte_, a);
    }

    void novaPagina()
    {
        doc_.addPage();
        cabecalho();
    }

    // Before a line of the body: a new page once the pen is past 24 cm.
    void quebrar()
    {
        // A row at exactly 24.0 still prints. The test looks at the position only, not at the
        // height of what follows, so a block that also draws below linhax_ has to fit in the space
        // left under 24 cm.
        if (linhax_ <= LimitePagina)
            return;
        // The notice must be written before novaPagina, since texto draws on the newest page. Its
        // fixed 26.0 lies between the last body row and the footer rule at 28.5.
        texto(3.0, 26.0, QStringLiteral("Continua na próxima página..."));
        novaPagina();
    }

    void cabecalho()
    {
        linhax_ = 1.0;
        if (!extra_.logo.isEmpty())
            doc_.pages.back().picture(0.5, 1.0, 2.0, 2.0, extra_.logo);
        texto(2.6, 1.0, d_.fantasia + QStringLiteral(" - ") + nomeProduto);
        texto(2.6, 1.5, d_.endereco);
        texto(2.6, 2.0, d_.bairro + QLatin1Char('-') + d_.cidade + QLatin1Char('-') + d_.estado);
        texto(2.6, 2.5, QStringLiteral("Fone:") + d_.telefone1);
        texto(20.0, 1.0, d_.preVenda ? QStringLiteral("** PRE - VENDA (DAV) **") : QStringLiteral("** CUPOM DE VENDA **"),
              Align::Right);
        texto(20.0, 1.5,
              (d_.preVenda ? QStringLiteral(" N.º: ") : QStringLiteral(" DOC.:")) + QString::number(d_.documento),
              Align::Right);
        texto(20.0, 2.0, QStringLiteral("Vendedor: ") + d_.vendedor + QLatin1Char('-') + d_.nomeVendedor, Align::Right);
        texto(20.0, 2.5, d_.dataHora + QStringLiteral("    Op.: ") + d_.operador, Align::Right);
        // Without a customer the heading prints at 3.5, its rule at 3.7 and the body starts at
        // 4.2. With a customer the block starts at 3.0 and its six fixed rows bring the heading to
        // 6.0 and the body to 6.7; apelido and classe add 0.5 each.
        linhax_ = 3.5;
        if (carta::temCliente(d_)) {
            const ClienteCupom& c = d_.cliente;
            linhax_ -= 0.5;
            const auto linha = [&](const QString& t) {
                texto(1.0, linhax_, t);
                linhax_ += 0.5;
            };
            linha(regua);
            linha(QStringLiteral("Cliente: ") + c.codigo + QLatin1Char('-') + c.nome);
            if (!c.apelido.isEmpty())
                linha(QStringLiteral("Fantasia: ") + c.apelido);
            linha(QStringLiteral("cpf/cnpj: ") + c.cpf + c.cnpj);
            linha(QStringLiteral("Endereço: ") + c.endereco + QStringLiteral(", ") + c.numero);
            linha(c.bairro + QLatin1Char('-') + c.cidade + QLatin1Char('-') + c.estado);
            linha(QStringLiteral("Fone:") + c.telefone);
            if (!d_.classe.isEmpty())
                linha(QStringLiteral("Classif..: ") + d_.classe);
        }
        texto(1.0, linhax_,
              QStringLiteral("[ COD-PRODUTO                                                                                             ]  [ UN ] [  QTD X PRECO ]  [   DESCONTO R$ %  ][              TOTAL       ]"));
        linhax_ += 0.2;
        texto(1.0, linhax_, regua);
        linhax_ += 0.5;
    }

    void corpo()
    {
        Currency quantidades;
        for (const ItemCupom& i : d_.itens) {
            if (i.nrcontrole == 0)
                continue;
            quebrar();
            // Without encargos the unit price is shown before the discount: precooriginal 9.00 and
            // descontovalor 1.00 print 10.00. With encargos above zero the row shows i.preco
            // instead.
            const Currency preco = d_.encargos > Currency() ? i.preco : i.precooriginal + i.descontovalor;
            texto(1.0, linhax_, (i.codigo + QStringLiteral("- ") + i.produto).left(50));
            texto(11.5, linhax_, i.unidade);
            texto(14.0, linhax_,
                  carta::valorOpcional(QStringLiteral("##0.##"), i.quantidade, false) + QStringLiteral(" X ") +
                      moeda(preco),
                  Align::Right);
            // descontovalor is per unit, so it is multiplied by the quantity and rounded to cents:
            // 0.25 on 1.25 units is 0.3125, shown as 0.31.
            texto(15.5, linhax_, rolo::mascara(QStringLiteral("##0.00"), (i.descontovalor * i.quantidade).rounded(2)),
                  Align::Right);
            texto(16.0, linhax_, rolo::mascara(QStringLiteral("##0.00%"), i.descontoperc));
            texto(19.5, linhax_, moeda(i.total), Align::Right);
            linhax_ += 0.5;
            quantidades += i.quantidade;
        }
        if (d_.valorServicos > Currency()) {
            // The gap is added before the check, so that quebrar judges the row where the text
            // will really land.
            linhax_ += 0.5;
            quebrar();
            texto(5.3, linhax_, QStringLiteral("VALOR DOS SERVIÇOS .... ") + moeda(d_.valorServicos + d_.descontoServicos),
                  Align::Right);
            texto(15.8, linhax_, moeda(d_.descontoServicos), Align::Right);
            texto(18.8, linhax_, moeda(d_.valorServicos), Align::Right);
            linhax_ += 0.5;
        }
        quebrar();
        texto(1.0, linhax_, regua);
        linhax_ += 0.5;
        quebrar();
        // soma is net of the discount, so the gross is rebuilt by adding desconto: 90.00 and 10.00
        // give 100.00.
        texto(1.0, linhax_, QStringLiteral("T. BRUTO = R$ ") + moeda(d_.soma + d_.desconto));
        texto(5.0, linhax_, QStringLiteral("PAGO = R$ ") + moeda(d_.totalPago));
        texto(10.0, linhax_, QStringLiteral("DESC. = R$ ") + moeda(d_.desconto));
        texto(15.0, linhax_, QStringLiteral("TROCO = R$ ") + moeda(d_.troco), Align::Right);
        texto(20.0, linhax_, QStringLiteral("TOTAL CUPOM = R$ ") + moeda(d_.soma), Align::Right);
        linhax_ += 1.0;
        if (d_.imprimePrazoDias) {
            quebrar();
            texto(1.0, linhax_, QStringLiteral("Prazo em dias :"));
            for (int k = 0; k < int(d_.prazosDias.size()); ++k)
                texto(4.0 + k, linhax_, d_.prazosDias.at(k) + QLatin1Char('/'));
            linhax_ += 0.5;
        }
        quebrar();
        texto(1.0, linhax_, QStringLiteral("PARCELA    TIPO       VENCIMENTO            VALOR R$"));
        linhax_ += 0.5;
        if (carta::parcelado(d_)) {
            // The acknowledgement beside the payment lines.
            quebrar();
            // linhax_ does not move here, so the first payment shares this row: payments end at
            // 8.0 and this text starts at 10.0. quebrar has just ensured a position of at most
            // 24.0, so the signature row 0.5 below stays above the notice at 26.0.
            texto(10.0, linhax_, QStringLiteral("Estou ciente do débito relacionado,  "));
            texto(10.0, linhax_ + 0.5,
                  QStringLiteral("Ass. : ___________________________________________________________"));
        }
        for (const PagamentoCupom& p : d_.pagamentos) {
            quebrar();
            texto(1.0, linhax_, p.nrparcela);
            texto(2.5, linhax_, p.tipopagamento);
            texto(4.0, linhax_, rolo::dataTexto(p.vencimento));
            texto(8.0, linhax_, moeda(p.valor), Align::Right);
            linhax_ += 0.5;
        }
        // With no payments this step also clears the signature row, which lies 0.5 below linhax_.
        linhax_ += 1.0;
        if (d_.encargos > Currency()) {
            quebrar();
            texto(d_.pagamentos.empty() ? 1.0 : 8.0, linhax_,
                  QStringLiteral("Capital financiado =") + moeda(d_.soma - d_.encargos));
            linhax_ += 1.0;
        }
        for (const QString& obs : d_.observacoes) {
            quebrar();
            texto(10.0, linhax_, obs, Align::Center);
            linhax_ += 0.5;
        }
        linhax_ += 0.5;
        if (d_.imprimePeso) {
            quebrar();
            texto(1.0, linhax_, QStringLiteral("PESO BRUTO   :") + moeda(d_.pesoBruto) + QStringLiteral(" KG"));
            texto(6.0, linhax_, QStringLiteral("PESO LIQUIDO :") + moeda(d_.pesoLiquido) + QStringLiteral(" KG"));
            texto(11.0, linhax_,
                  QStringLiteral("ÍTENS   :") + carta::valorOpcional(QStringLiteral("#,##0.###"), quantidades, false));
            linhax_ += 0.5;
        }
        quebrar();
        texto(10.0, linhax_,
              QStringLiteral(" *** NÃO É DOCUMENTO FISCAL - NÃO É VÁLIDO COMO RECIBO E COMO GARANTIA DE MERCADORIA ***"),
              Align::Center);
        linhax_ += 0.5;
        quebrar();
        texto(10.0, linhax_, QStringLiteral("***  NÃO COMPROVA PAGAMENTO ***"), Align::Center);
        linhax_ += 0.5;
    }

    void rodapes()
    {
        const int total = doc_.pageCount();
        for (int n = 1; n <= total; ++n) {
            // Pages are numbered from 1 but indexed from 0. texto is bypassed because it reaches
            // only the last page.
            report::Page& p = doc_.pages[size_t(n - 1)];
            p.line(1.0, 28.5, 20.0, 28.5);
            // width is in points; dividing by PointsPerCm and by 2 gives the centre in
            // centimetres, 10.5 on an A4 sheet 21 cm wide.
            p.text(p.width / report::PointsPerCm / 2.0, 29.0,
                   QStringLiteral("TOLV.net - versão  ") + extra_.versao + QStringLiteral("     data  ") +
                       extra_.agora.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                       extra_.agora.toString(QStringLiteral("HH:mm")) + QStringLiteral("        Página ") +
                       QString::number(n) + QStringLiteral(" de ") + QString::number(total),
                   fonte_, Align::Center);
        }
    }

    const DadosCupom& d_;
    const RodapeLaser& extra_;
    report::Document doc_;
    report::Font fonte_;
    double linhax_ = 1.0;
};

} // namespace recibo_laser

report::Document Imprimir_cupom_laser(const DadosCupom& d, const RodapeLaser& extra)
{
    return recibo_laser::Laser(d, extra).desenhar();
}

} // namespace printing
