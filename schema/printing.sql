-- Receipt and document printing: the user print layouts (booklets and labels) made in the layout
-- designer ("Gerador de Carnês e Etiquetas"). A layout's header row is kept in geradormaster, its printed
-- fields in geradordetalhe; removing a layout leaves its fields, and ids are never given again.

CREATE TABLE IF NOT EXISTS geradormaster (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  TipoRelatorio VARCHAR(20) NOT NULL DEFAULT '',
  nomerelatorio VARCHAR(50) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The rest of a layout's header: its size (booklet: columns and lines; label: cm) and the label page.
ALTER TABLE geradormaster
  ADD COLUMN IF NOT EXISTS tamanhoLargura DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tamanhoAltura DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS MargemEsquerda DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS MargemSuperior DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS MargemInferior DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS EtiquetaLinhas DECIMAL(8,3) NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS EtiquetaColunas DECIMAL(8,3) NOT NULL DEFAULT 0;

-- One printed field of a user layout: where it goes, up to three parts joined (a column of a source
-- row or a literal text), the first part's column type, and its font.
CREATE TABLE IF NOT EXISTS geradordetalhe (
  inc INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  relatorio INT NOT NULL DEFAULT 0,
  linha DECIMAL(8,3) NOT NULL DEFAULT 0,
  coluna DECIMAL(8,3) NOT NULL DEFAULT 0,
  tabela VARCHAR(30) NOT NULL DEFAULT '',
  campo VARCHAR(50) NOT NULL DEFAULT '',
  mascara VARCHAR(20) NOT NULL DEFAULT '',
  tabela2 VARCHAR(30) NOT NULL DEFAULT '',
  campo2 VARCHAR(50) NOT NULL DEFAULT '',
  mascara2 VARCHAR(20) NOT NULL DEFAULT '',
  tabela3 VARCHAR(30) NOT NULL DEFAULT '',
  campo3 VARCHAR(50) NOT NULL DEFAULT '',
  mascara3 VARCHAR(20) NOT NULL DEFAULT '',
  tipocampo VARCHAR(20) NOT NULL DEFAULT '',
  fonte VARCHAR(40) NOT NULL DEFAULT '',
  fonteTamanho INT NOT NULL DEFAULT 8,
  KEY ix_geradordetalhe_relatorio (relatorio, linha, coluna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
