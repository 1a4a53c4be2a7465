# The step timing of the test scripts (sourced): begin_step and end_step NAME around each step, and
# print_steps at the end for a table of each step's wall-clock time.
step_names=()
step_seconds=()
step_start=0
begin_step() { step_start=$SECONDS; }
end_step() { step_names+=("$1"); step_seconds+=($((SECONDS - step_start))); }
print_steps() {
  local total=0
  echo "Step times (wall clock, $(nproc) cores):"
  for i in "${!step_names[@]}"; do
    printf '  %-22s %5d s\n' "${step_names[$i]}" "${step_seconds[$i]}"
    total=$((total + step_seconds[i]))
  done
  printf '  %-22s %5d s\n' "total" "$total"
}
# The first step of each: what building and testing need installed; then `jobs` (one per core) and no
# DISPLAY, so that no test reaches the user's display.
install_step() {
  begin_step
  bash scripts/install-deps.sh
  end_step "install packages"
  jobs=$(nproc)
  unset DISPLAY
}
