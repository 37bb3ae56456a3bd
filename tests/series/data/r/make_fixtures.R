# Makes the data files of the reader's tests the way R 4.2 writes them, and beside
# each the values R holds when it reads that file back, printed with 17 significant
# digits (<file>.expected: a first line "n indexMin indexMax", then one value a line).
# Run from this directory: Rscript make_fixtures.R
options(digits = 15)

expected <- function(file, values, index) {
  con <- file(file, "w")
  writeLines(sprintf("%d %.17g %.17g", length(values), min(index), max(index)), con)
  writeLines(sprintf("%.17g", values), con)
  close(con)
}

# write.table's default: a quoted header "x", quoted row names "1" 1120.
write.table(Nile, "nile_write_table.txt")
back <- read.table("nile_write_table.txt"); back$x <- as.numeric(back$x)
stopifnot(identical(back$x, as.numeric(Nile)))
expected("nile_write_table.expected", back$x, as.numeric(rownames(back)))

# write.csv of a time column and a value column, with and without row names: the
# times have 15 significant digits (1949.08333333333).
air <- data.frame(time = time(AirPassengers), value = AirPassengers)
write.csv(air, "air_write_csv.txt")
write.csv(air, "air_write_csv_no_row_names.txt", row.names = FALSE)
back <- read.csv("air_write_csv_no_row_names.txt", colClasses = "numeric")
stopifnot(identical(back$value, as.numeric(AirPassengers)))
stopifnot(identical(read.csv("air_write_csv.txt", colClasses = c("character", "numeric", "numeric"))$time, back$time))
expected("air_write_csv.expected", back$value, back$time)

# write(): five numbers a line; 2820 monthly values and 7980 annual ones, both read
# whole (a series holds 10000).
write(sunspots, "sunspots_write.txt")
back <- scan("sunspots_write.txt", quiet = TRUE)
stopifnot(identical(back, as.numeric(sunspots)))
expected("sunspots_write.expected", back, 0:(length(back) - 1))
write(treering, "treering_write.txt")
back <- scan("treering_write.txt", quiet = TRUE)
stopifnot(identical(back, as.numeric(treering)), length(back) == 7980)
expected("treering_write.expected", back, 0:(length(back) - 1))

# as.character prints small numbers with exponents (5.2185753170571e-05).
small <- diff(log(AirPassengers))[1:40] / c(1, 10, 100, 1000, 1e4)^2
writeLines(as.character(small), "small_as_character.txt")
back <- scan("small_as_character.txt", quiet = TRUE)
expected("small_as_character.expected", back, 0:(length(back) - 1))

# Lines of nothing at the end, as writeLines(c(..., "")) and editors leave them.
writeLines(c(as.character(LakeHuron), "", "  \t", ""), "lake_huron_trailing_lines.txt")
back <- scan("lake_huron_trailing_lines.txt", quiet = TRUE)
stopifnot(identical(back, as.numeric(LakeHuron)))
expected("lake_huron_trailing_lines.expected", back, 0:(length(back) - 1))

# Missing values: presidents begins with an NA (dropped) and holds five more, the
# first at row 15 (line 16 of write.table's file), two of them next to each other
# twice. Read up to the first of those, the series is rows 2 to 14; with each gap
# filled on the line between its neighbours, rows 2 to 120 as approx() fills them.
write.table(presidents, "presidents_write_table.txt")
write.csv(presidents, "presidents_write_csv.txt")
write(presidents, "presidents_write.txt")
back <- read.table("presidents_write_table.txt"); back$x <- as.numeric(back$x)
stopifnot(identical(back$x, as.numeric(presidents)))
stopifnot(identical(as.numeric(read.csv("presidents_write_csv.txt")$x), back$x))
stopifnot(identical(scan("presidents_write.txt", quiet = TRUE), back$x))
stopifnot(identical(which(is.na(back$x)), c(1L, 15L, 16L, 31L, 111L, 112L)))
expected("presidents_write_table.expected", back$x[2:14], 2:14)
rows <- 2:120
filled <- approx(rows[!is.na(back$x[rows])], back$x[rows][!is.na(back$x[rows])], xout = rows)$y
stopifnot(!anyNA(filled), identical(filled[-c(14, 15, 30, 110, 111)], back$x[rows][!is.na(back$x[rows])]))
# the row names are the index of write.table's and write.csv's files; write()'s
# values are indexed from 0, so the first kept is 1
expected("presidents_rows_filled.expected", filled, rows)
expected("presidents_write_filled.expected", filled, rows - 1)
expected("presidents_write_to_first.expected", back$x[2:14], 1:13)

# A decimal-comma spreadsheet's one column: every line two whole numbers and a comma.
writeLines(formatC(LakeHuron, format = "f", digits = 2, decimal.mark = ","),
           "lake_huron_decimal_comma.txt")
back <- read.table("lake_huron_decimal_comma.txt", dec = ",")$V1
stopifnot(isTRUE(all.equal(back, as.numeric(LakeHuron))))
expected("lake_huron_decimal_comma.expected", back, 0:(length(back) - 1))

# write.csv2, as such a spreadsheet writes two columns: ";" between the fields, a
# decimal comma, quoted row names ("1";1875;580,38).
write.csv2(data.frame(year = as.numeric(time(LakeHuron)), level = as.numeric(LakeHuron)), "lake_huron_write_csv2.txt")
back <- read.csv2("lake_huron_write_csv2.txt")
stopifnot(isTRUE(all.equal(back$level, as.numeric(LakeHuron))))
expected("lake_huron_write_csv2.expected", back$level, back$year)

# A UTF-8 byte-order mark before the first value.
con <- file("lynx_bom.txt", "wb")
writeBin(as.raw(c(0xef, 0xbb, 0xbf)), con)
writeLines(as.character(lynx), con)
close(con)
back <- scan("lynx_bom.txt", quiet = TRUE, fileEncoding = "UTF-8-BOM")
stopifnot(identical(back, as.numeric(lynx)))
expected("lynx_bom.expected", back, 0:(length(back) - 1))
