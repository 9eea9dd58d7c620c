# The two commands a newcomer needs. See README.md.
.PHONY: test run bench clean format

test:
	@bash scripts/test.sh

run:
	@bash scripts/run.sh

bench:
	@bash scripts/install-packages.sh
	@cmake --preset host >/dev/null && cmake --build --preset host
	@for b in build/host/bin/*_bench; do echo "== $$b"; "$$b"; done

format:
	@bash scripts/format.sh

clean:
	rm -rf build
