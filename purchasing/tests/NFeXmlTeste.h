/*
 * Fills two text templates: Nota::xml() turns each Item into a det element, then places the joined
 * elements, the header fields and the totals into the outer document. Values go in as raw XML with
 * nothing computed or escaped, so amounts agree only if the caller makes them agree, and an
 * ampersand in a description must arrive already escaped.
 */
#pragma once
// A supplier's NF-e XML built for the tests: an authorised nfeProc with the items given, each with its
// ICMS group as the XML writes it.

#include "purchasing/LeitorNFe.h"

#include <QString>
#include <QStringList>

namespace nfe_teste {

struct Item {
    QString codigo, descricao, quantidade, unitario, total;
    QString icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC>"
                                  "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS00>");
    // Inserted right after vProd, inside prod; empty adds nothing.
    QString extras; // more elements of prod (vDesc, vOutro)
};

// 43 digits and their check digit.
inline QString chaveCom(const QString& base43)
{
    // Finds the check digit by trial, leaving the rule itself to chaveValida; if all ten
    // candidates are refused the result is an empty string.
    for (int dv = 0; dv <= 9; ++dv)
        if (nfexml::chaveValida(base43 + QString::number(dv)))
            return base43 + QString::number(dv);
    return {};
}

inline const QString chavePadrao = chaveCom(QStringLiteral("2612111222333000181550010000012341000012345"));

struct Nota {
    QString numero = QStringLiteral("1234"), serie = QStringLiteral("1");
    QString emitente = QStringLiteral("55666777000188"), fantasia = QStringLiteral("GAMA MATERIAIS");
    QString destinatario = QStringLiteral("99888777000100");
    // Independent of the other fields: changing numero, serie or emitente leaves the key as it is.
    QString chave = chavePadrao;
    // Fixed text, not summed from itens: 150.00 + 5.00 + 1.50 - 2.00 = 154.50. A test that checks
    // totals against its items must set this too.
    QString totais = QStringLiteral("<vBC>100.00</vBC><vICMS>18.00</vICMS><vBCST>0.00</vBCST><vST>0.00</vST>"
                                    "<vProd>150.00</vProd><vFrete>5.00</vFrete><vSeg>1.50</vSeg>"
                                    "<vDesc>2.00</vDesc><vIPI>0.00</vIPI><vOutro>0.00</vOutro><vNF>154.50</vNF>");
    QList<Item> itens;

    QByteArray xml() const
    {
        QString dets;
        for (int i = 0; i < itens.size(); ++i) {
            const Item& it = itens[i];
            // The first arg takes %1 and the seven-string call fills %2 to %8 in one pass, so a
            // percent marker inside a description is not replaced. The total, %6, is also the PIS
            // and COFINS base, but their amounts are constants that fit a total of 50.00: 1.65%
            // gives 0.83 and 7.60% gives 3.80.
            dets += QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>%3</xProd><NCM>00000000</NCM>"
                                   "<CFOP>5102</CFOP><uCom>UN</uCom><qCom>%4</qCom><vUnCom>%5</vUnCom>"
                                   "<vProd>%6</vProd>%7</prod><imposto><ICMS>%8</ICMS>"
                                   "<PIS><PISAliq><CST>01</CST><vBC>%6</vBC><pPIS>1.65</pPIS><vPIS>0.83</vPIS></PISAliq>"
                                   "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>%6</vBC><pCOFINS>7.60</pCOFINS>"
                                   "<vCOFINS>3.80</vCOFINS></COFINSAliq></COFINS></imposto></det>")
                        .arg(i + 1)
                        .arg(it.codigo, it.descricao, it.quantidade, it.unitario, it.total, it.extras, it.icms);
        }
        // The key fills %1 twice, so the infNFe Id and the protocol's chNFe match.
        return QStringLiteral(
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                   "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\">"
                   "<ide><cUF>26</cUF><nNF>%2</nNF><serie>%3</serie><dhEmi>2026-12-10T09:30:00-03:00</dhEmi></ide>"
                   "<emit><CNPJ>%4</CNPJ><xNome>GAMA MATERIAIS DE CONSTRUCAO LTDA</xNome><xFant>%5</xFant>"
                   "<enderEmit><xLgr>RUA DAS FLORES</xLgr><nro>100</nro><xBairro>CENTRO</xBairro>"
                   "<xMun>RECIFE</xMun><UF>PE</UF><CEP>50000000</CEP><fone>8133334444</fone></enderEmit>"
                   "<IE>123456789</IE></emit><dest><CNPJ>%6</CNPJ><xNome>LOJA</xNome></dest>%7"
                   "<total><ICMSTot>%8</ICMSTot></total><transp><modFrete>1</modFrete></transp></infNFe></NFe>"
                   "<protNFe versao=\"4.00\"><infProt><chNFe>%1</chNFe><cStat>100</cStat></infProt></protNFe>"
                   "</nfeProc>")
            .arg(chave, numero, serie, emitente, fantasia, destinatario, dets, totais)
            .toUtf8();
    }
};

} // namespace nfe_teste
