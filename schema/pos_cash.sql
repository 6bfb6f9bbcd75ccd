-- Tables of the checkout that the cash report reads (document headers and the sale items of the open
-- registers), with the columns it reads. The checkout's own schema file, applied before this one,
-- defines them in full when it is present; these definitions then change nothing.

CREATE TABLE IF NOT EXISTS contdocs (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento INT NOT NULL DEFAULT 0,
  data DATE NULL,
  codigocliente INT NOT NULL DEFAULT 0,
  nome VARCHAR(50) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  concluido CHAR(1) NOT NULL DEFAULT 'N',
  estornado CHAR(1) NOT NULL DEFAULT 'N',
  dpfinanceiro VARCHAR(15) NOT NULL DEFAULT '',
  tipopagamento VARCHAR(2) NOT NULL DEFAULT '',
  totalbruto DECIMAL(12,2) NOT NULL DEFAULT 0,
  encargos DECIMAL(12,2) NOT NULL DEFAULT 0,
  total DECIMAL(12,2) NOT NULL DEFAULT 0,
  desconto DECIMAL(12,2) NOT NULL DEFAULT 0,
  vrjuros DECIMAL(12,2) NOT NULL DEFAULT 0,
  devolucaovenda DECIMAL(12,2) NOT NULL DEFAULT 0,
  devolucaorecebimento DECIMAL(12,2) NOT NULL DEFAULT 0,
  cartaofidelidade VARCHAR(20) NOT NULL DEFAULT '0',
  ecfnumero VARCHAR(3) NOT NULL DEFAULT '',
  ncupomfiscal VARCHAR(6) NOT NULL DEFAULT '',
  ecftotalliquido DECIMAL(12,2) NOT NULL DEFAULT 0,
  davnumero INT NOT NULL DEFAULT 0,
  KEY ix_contdocs_documento (documento),
  KEY ix_contdocs_operador (operador, data)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS venda (
  inc BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  documento INT NOT NULL DEFAULT 0,
  data DATE NULL,
  codigofilial VARCHAR(5) NOT NULL DEFAULT '',
  operador VARCHAR(10) NOT NULL DEFAULT '',
  id VARCHAR(15) NOT NULL DEFAULT '',
  codigo VARCHAR(20) NOT NULL DEFAULT '',
  produto VARCHAR(50) NOT NULL DEFAULT '',
  quantidade DECIMAL(12,3) NOT NULL DEFAULT 0,
  embalagem DECIMAL(12,3) NOT NULL DEFAULT 1,
  preco DECIMAL(12,3) NOT NULL DEFAULT 0,
  precooriginal DECIMAL(12,2) NOT NULL DEFAULT 0,
  custo DECIMAL(12,2) NOT NULL DEFAULT 0,
  customedio DECIMAL(12,2) NOT NULL DEFAULT 0,
  total DECIMAL(12,2) NOT NULL DEFAULT 0,
  ratdesc DECIMAL(12,2) NOT NULL DEFAULT 0,
  rateioencargos DECIMAL(12,2) NOT NULL DEFAULT 0,
  descontovalor DECIMAL(12,2) NOT NULL DEFAULT 0,
  cancelado CHAR(1) NOT NULL DEFAULT 'N',
  vendedor VARCHAR(3) NOT NULL DEFAULT '',
  comissao VARCHAR(1) NOT NULL DEFAULT '',
  grupo VARCHAR(20) NOT NULL DEFAULT '',
  subgrupo VARCHAR(20) NOT NULL DEFAULT '',
  situacao VARCHAR(10) NOT NULL DEFAULT '',
  numerodevolucao INT NOT NULL DEFAULT 0,
  KEY ix_venda_operador (operador, codigofilial),
  KEY ix_venda_documento (documento)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
-- The unit price keeps a third decimal (fuel by the litre), so that a line's quantity times its price
-- is its total; databases of two decimals are widened.
ALTER TABLE venda MODIFY COLUMN preco DECIMAL(12,3) NOT NULL DEFAULT 0;
